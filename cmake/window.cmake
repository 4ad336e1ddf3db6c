# The window front end (kelvorati --window) on SDL2. Where SDL2 is missing the program is built
# without it, and --window says so.
option(KELVORATI_WITH_WINDOW "Build the window front end where SDL2 is found" ON)
if(KELVORATI_WITH_WINDOW)
  pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
endif()
set(KELVORATI_WINDOW_DIR ${CMAKE_SOURCE_DIR}/src/platform/window)
if(KELVORATI_WITH_WINDOW AND SDL2_FOUND)
  add_library(kelvorati_window STATIC
    ${KELVORATI_WINDOW_DIR}/window_platform.cpp
    ${KELVORATI_WINDOW_DIR}/window_keys.cpp
    ${KELVORATI_WINDOW_DIR}/window_layout.cpp
    ${KELVORATI_WINDOW_DIR}/square_wave.cpp
    ${KELVORATI_WINDOW_DIR}/title_notice.cpp)
  target_link_libraries(kelvorati_window PUBLIC kelvorati_headless PkgConfig::SDL2)
  set(KELVORATI_WINDOW ON)
  # The menu entry of the desktop starts the program in its window.
  install(FILES ${CMAKE_SOURCE_DIR}/doc/kelvorati.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
else()
  if(KELVORATI_WITH_WINDOW)
    message(STATUS "SDL2 not found (Debian package libsdl2-dev): kelvorati is built without its window (--window)")
  else()
    message(STATUS "KELVORATI_WITH_WINDOW is off: kelvorati is built without its window (--window)")
  endif()
  add_library(kelvorati_window STATIC ${KELVORATI_WINDOW_DIR}/window_unavailable.cpp)
  target_link_libraries(kelvorati_window PUBLIC kelvorati_platform)
  set(KELVORATI_WINDOW OFF)
endif()
target_link_libraries(kelvorati PRIVATE kelvorati_window)
