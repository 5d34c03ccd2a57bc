# The settings of a build that makes the Debian package and the release
# (`cmake -C cmake/package_settings.cmake ...`): the program alone, optimised,
# with its binary where Debian puts games.
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(BUILD_TESTING OFF CACHE BOOL "")
set(CMAKE_INSTALL_BINDIR games CACHE PATH "")
