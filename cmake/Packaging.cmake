# A Debian package of the three programs, built with `cmake --build build --target package`.
# It installs under /usr; its dependencies are what dpkg-shlibdeps finds the programs linked
# against (Qt 6, ICU, the C++ runtime), plus what they load or draw with at run time: Qt's platform
# plugins for the windows (the xcb one lies in libqt6gui6 on Debian 12; qt6-qpa-plugins holds
# the others, and is named for releases that move the xcb one there) and a font that can write Persian.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glyfora-pixlet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Glyfora developers <glyfora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Persian letters and custom characters for small LCDs")
# The long description, in lines as dpkg shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "glyfora cuts the four joined forms of a Persian letter of an installed font"
  "into bitmaps and writes them as BASIC data for the firmware of a graphic LCD;"
  "glyfora-export does the same for the whole alphabet from the command line, as"
  "BASIC data or C arrays, and makes a firmware font: one C header with a face's"
  "bitmaps and small C routines that draw whole lines of Persian text, joined and"
  "in bidirectional order, on AVR, ARM or any chip with a C compiler. pixlet"
  "draws a 5 x 8 custom character for a character LCD and copies its C"
  "declaration.")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME};/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-farsiweb")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
