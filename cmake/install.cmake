# What `cmake --install` and the Debian package put in place: the program,
# its manual page, the JSON Schema of its records beside it, its bash
# completion, its licence and its history of changes.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)

# Debian keeps directories at 755 and files at 644 whatever the packager's
# umask, and so does a package that two machines must build alike.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(GUERRERO_MAINTAINER "Los autores de guerrero <guerrero@example.org>"
    CACHE STRING "Who answers for the Debian package, as its Maintainer field and changelog sign it")

install(TARGETS guerrero RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and changelogs are installed compressed, as Debian wants
# them; gzip -n leaves the file's name and time out, so the bytes depend on
# the text alone.
function(guerrero_gzip source target)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${CMAKE_BINARY_DIR}/compressed/${name}
    COMMAND gzip -9 -n -f ${CMAKE_BINARY_DIR}/compressed/${name}
    DEPENDS ${source}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  set(${target}_file ${compressed} PARENT_SCOPE)
endfunction()

# The manual page takes its version and its date from the build.
string(TIMESTAMP GUERRERO_MANUAL_DATE "%Y-%m-%d" UTC)
configure_file(${CMAKE_SOURCE_DIR}/doc/guerrero.6 ${CMAKE_BINARY_DIR}/guerrero.6 @ONLY)
guerrero_gzip(${CMAKE_BINARY_DIR}/guerrero.6 guerrero_manual)
install(FILES ${guerrero_manual_file} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# CHANGELOG.md, written out in Debian's changelog format.
set(debian_changelog ${CMAKE_BINARY_DIR}/changelog)
add_custom_command(
  OUTPUT ${debian_changelog}
  COMMAND
    ${CMAKE_COMMAND} -DCHANGELOG=${CMAKE_SOURCE_DIR}/CHANGELOG.md -DVERSION=${PROJECT_VERSION}
    -DMAINTAINER=${GUERRERO_MAINTAINER} -DOUTPUT=${debian_changelog} -P
    ${CMAKE_SOURCE_DIR}/cmake/debian_changelog.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/cmake/debian_changelog.cmake
  VERBATIM)
guerrero_gzip(${debian_changelog} guerrero_changelog)
install(FILES ${guerrero_changelog_file} DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES ${CMAKE_SOURCE_DIR}/doc/guerrero.schema.json DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/doc/guerrero.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME guerrero)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# `cpack -G DEB` in the build folder makes guerrero_VERSION_ARCH.deb; its
# dependencies are worked out from the libraries the program links. A game
# lives in /usr/games in Debian: the package is configured with
# CMAKE_INSTALL_BINDIR=games (cmake/package_settings.cmake), a user's own
# install keeps bin/.
set(CPACK_PACKAGE_NAME guerrero)
set(CPACK_PACKAGE_CONTACT "${GUERRERO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "guerrero crea personajes jugadores de la clase Guerrero para un juego de rol de\n"
       "fantasía, en una pantalla de texto de 80x25 o en tandas en la salida estándar\n"
       "(texto, ANSI, JSON Lines, Markdown, CSV, HTML para imprimir).")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The completion file does nothing without bash-completion to load it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# `cmake --build BUILD --target guerrero_deb` makes the package in
# BUILD/package/, with the dates of GUERRERO_SOURCE_DATE_EPOCH; the file is
# named by Debian's architecture of this machine.
find_program(DPKG dpkg)
if(DPKG)
  execute_process(COMMAND ${DPKG} --print-architecture OUTPUT_VARIABLE deb_architecture
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(GUERRERO_DEB_NAME guerrero_${PROJECT_VERSION}_${deb_architecture}.deb)
  set(package_dir ${CMAKE_BINARY_DIR}/package)
  set(GUERRERO_DEB ${package_dir}/${GUERRERO_DEB_NAME})
  add_custom_command(
    OUTPUT ${GUERRERO_DEB}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_dir}
    # CPack gives the package's members the modes of the umask.
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${GUERRERO_SOURCE_DATE_EPOCH} sh -c
            "umask 022 && exec \"$@\"" sh ${CMAKE_CPACK_COMMAND} -G DEB -B ${package_dir} --config
            ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    DEPENDS guerrero guerrero_manual ${guerrero_manual_file} guerrero_changelog
            ${guerrero_changelog_file} ${CMAKE_SOURCE_DIR}/LICENSE
            ${CMAKE_SOURCE_DIR}/doc/guerrero.schema.json
            ${CMAKE_SOURCE_DIR}/doc/guerrero.bash-completion
    COMMENT "Making the Debian package"
    VERBATIM)
  add_custom_target(guerrero_deb DEPENDS ${GUERRERO_DEB})
endif()
