# The settings of a build that makes the Debian package and the release
# (`cmake -C cmake/package_settings.cmake ...`): the program alone, optimised,
# with its binary where Debian puts games.
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(BUILD_TESTING OFF CACHE BOOL "")
set(CMAKE_INSTALL_BINDIR games CACHE PATH "")
# Debian's hardening: checked string and memory functions, a guarded stack,
# and relocations read-only and resolved at start.
set(CMAKE_CXX_FLAGS "-D_FORTIFY_SOURCE=2 -fstack-protector-strong" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "-Wl,-z,relro -Wl,-z,now" CACHE STRING "")
