# The Debian package of a station (scripts/package): the program, the tax-id library, the desktop entry and icon, a
# kiosk autostart example, the manual page made from --help, and a configuration that survives upgrades.
#   /usr/bin/varnek            a launcher: the installation folder is /var/lib/varnek unless VARNEK_DIR says otherwise
#   /usr/libexec/varnek/       the program and libvarnek_taxid.so (private: other programs link it from there, and
#                              no ldconfig runs for it)
#   /etc/varnek/Parametros.ini the configuration (a conffile), linked from /var/lib/varnek/Parametros.ini
#   /var/lib/varnek/{bdados,SQL,Email,Conferencia}  data, writable by the operators' group varnek (postinst)
# The configuration and data folders follow the prefix as GNU's layout does: /etc and /var for the prefix /usr (the
# package), <prefix>/etc and <prefix>/var for any other, so "cmake --install build --prefix DIR" writes nothing
# outside DIR. Installing builds only what the package holds; dependencies come from the binaries (dpkg-shlibdeps).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(pacote ${PROJECT_SOURCE_DIR}/pacote)

install(TARGETS varnek RUNTIME DESTINATION libexec/varnek)
install(TARGETS varnek_taxid LIBRARY DESTINATION libexec/varnek NAMELINK_SKIP)
install(PROGRAMS ${pacote}/varnek DESTINATION bin)
install(FILES ${pacote}/varnek.desktop DESTINATION share/applications)
install(FILES ${pacote}/varnek.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${pacote}/varnek-quiosque.desktop ${pacote}/varnek-painel.service DESTINATION share/doc/varnek/examples)
install(FILES ${pacote}/copyright DESTINATION share/doc/varnek)
configure_file(${pacote}/changelog.in ${CMAKE_BINARY_DIR}/pacote/changelog @ONLY)
# Made by scripts/package before cpack: the changelog compressed, the manual page from the built program's --help
# (an install without them has neither).
install(FILES ${CMAKE_BINARY_DIR}/pacote/changelog.gz DESTINATION share/doc/varnek OPTIONAL)
install(FILES ${CMAKE_BINARY_DIR}/pacote/varnek.1.gz DESTINATION share/man/man1 OPTIONAL)
# The prefix is known only when installing (cpack installs with /usr), so the folders are chosen then.
install(CODE "set(varnek_parametros_ini \"${pacote}/Parametros.ini\")")
install(CODE [[
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(varnek_etc /etc/varnek)
    set(varnek_dados /var/lib/varnek)
  else()
    set(varnek_etc "${CMAKE_INSTALL_PREFIX}/etc/varnek")
    set(varnek_dados "${CMAKE_INSTALL_PREFIX}/var/lib/varnek")
  endif()
  file(INSTALL DESTINATION "${varnek_etc}" TYPE FILE FILES "${varnek_parametros_ini}")
  foreach(pasta bdados SQL Email Conferencia)
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${varnek_dados}/${pasta}")
  endforeach()
  file(CREATE_LINK "${varnek_etc}/Parametros.ini" "$ENV{DESTDIR}${varnek_dados}/Parametros.ini" SYMBOLIC)
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Varnek <suporte@varnek.com.br>")
# The first line is the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "order-check station for the warehouse
The operator scans an e-commerce order's tracking number or NF-e key, then the
label of every unit box; a complete order is stamped in the ERP's Firebird
database and its carrier label and invoice document are printed.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
# Loaded by name at run time, so no binary names them: the embedded engine (through the client library), Qt's
# platform plugins and Portuguese texts, the fonts and button pictures the screens and documents use, and the
# desktop's mail hand-off.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "firebird3.0-server-core, qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core, fonts-liberation, oxygen-icon-theme, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${pacote}/conffiles;${pacote}/postinst;${pacote}/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/pacote)
include(CPack)
