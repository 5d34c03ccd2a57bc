# What `cmake --install` and the Debian package put in place: the program,
# its manual page, the JSON Schema of its records beside it, its bash
# completion and its licence.
include(GNUInstallDirs)

install(TARGETS guerrero RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The manual page takes its version and date from the build; the date
# follows SOURCE_DATE_EPOCH when a packager sets it.
string(TIMESTAMP GUERRERO_MANUAL_DATE "%Y-%m-%d")
configure_file(${CMAKE_SOURCE_DIR}/doc/guerrero.6 ${CMAKE_BINARY_DIR}/guerrero.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/guerrero.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/doc/guerrero.schema.json DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/doc/guerrero.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME guerrero)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# `cpack -G DEB` in the build folder makes guerrero_VERSION_ARCH.deb; its
# dependencies are worked out from the libraries the program links.
set(CPACK_PACKAGE_NAME guerrero)
set(CPACK_PACKAGE_CONTACT "The guerrero authors <guerrero@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "guerrero crea personajes jugadores de la clase Guerrero para un juego de rol de\n"
       "fantasía, en una pantalla de texto de 80x25 o en tandas en la salida estándar\n"
       "(texto, ANSI, JSON Lines, Markdown, CSV, HTML para imprimir).")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
