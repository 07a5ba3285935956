# What `cmake --install` puts where a Linux desktop looks for it, in the GNU directories under the
# prefix: the three programs, a menu entry and AppStream metadata for each window program, their
# icons in the hicolor theme, the manual page of glyfora-export and its C example. The libraries are static and
# the tests, benchmarks and fuzz targets stay in the build tree.
include(GNUInstallDirs)

# One component for all of it, which the Debian package installs by name: CPack then writes its list
# of installed files to install_manifest_glyfora-pixlet.txt and leaves install_manifest.txt, which
# uninstalling after a `cmake --install` reads, untouched.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME glyfora-pixlet)

install(TARGETS glyfora pixlet glyfora-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(desktop_programs glyfora pixlet)
foreach(program IN LISTS desktop_programs)
  install(FILES data/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES data/${program}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES data/icons/scalable/${program}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 32 48 64 128 256)
    install(FILES data/icons/${size}x${size}/${program}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endforeach()

# The manual page is kept as roff in the source tree and installed compressed, as Debian wants it.
set(man_page ${CMAKE_CURRENT_SOURCE_DIR}/glyfora/export/glyfora-export.1)
set(man_page_gz ${CMAKE_CURRENT_BINARY_DIR}/man/glyfora-export.1.gz)
add_custom_command(OUTPUT ${man_page_gz}
  COMMAND ${CMAKE_COMMAND} -E copy ${man_page} ${CMAKE_CURRENT_BINARY_DIR}/man/glyfora-export.1
  COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/man/glyfora-export.1
  DEPENDS ${man_page}
  COMMENT "Compressing the manual page of glyfora-export"
  VERBATIM)
add_custom_target(man_pages ALL DEPENDS ${man_page_gz})
install(FILES ${man_page_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The examples that draw text with the export's C output and with a firmware font, where Debian
# keeps examples.
install(FILES examples/text_art.c examples/print_line.c examples/frame_text_art.c examples/blend_rgb565.c
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glyfora-pixlet/examples)
install(FILES examples/flash_text/flash_text.ino
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glyfora-pixlet/examples/flash_text)

# An Arduino library folder of the firmware font in Nazli 16 px, written by glyfora-export at build
# time, ready to zip for the Arduino IDE or to copy into a PlatformIO project's lib/. Nazli comes
# with fonts-farsiweb, which the package depends on; a machine without it builds without the
# folder.
find_file(NAZLI_FONT_FILE nazli.ttf PATHS /usr/share/fonts/truetype/farsiweb NO_DEFAULT_PATH)
if(NAZLI_FONT_FILE)
  set(arduino_library ${CMAKE_CURRENT_BINARY_DIR}/arduino/Nazli16)
  add_custom_command(OUTPUT ${arduino_library}/library.properties
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${arduino_library}
    COMMAND glyfora-export --font-file ${NAZLI_FONT_FILE} --px 16 --arduino-library ${arduino_library}
    DEPENDS glyfora-export ${NAZLI_FONT_FILE}
    COMMENT "Writing the Arduino library folder of Nazli 16 px"
    VERBATIM)
  add_custom_target(arduino_library ALL DEPENDS ${arduino_library}/library.properties)
  install(DIRECTORY ${arduino_library} DESTINATION ${CMAKE_INSTALL_DATADIR}/glyfora-pixlet/arduino)
else()
  message(STATUS "Nazli (fonts-farsiweb) is not installed: no Arduino library folder is built")
endif()
