# The desktop entry's icon, in the sizes of the hicolor theme and as SVG (tools/make_icons.sh makes
# the PNGs from the SVG). Only a program with its window has a desktop entry.
if(KELVORATI_WINDOW)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/doc/icons/kelvorati-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kelvorati.png)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/doc/icons/kelvorati.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
