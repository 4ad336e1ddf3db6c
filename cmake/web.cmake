# The pieces of the browser front end that need no browser (reading its key events, its printer)
# are part of the native program too, so that the tests reach them; the page itself is built by
# emscripten (cmake/web/page.cmake, through ./web).
target_sources(kelvorati_platform PRIVATE
  ${CMAKE_SOURCE_DIR}/src/platform/web/browser_keys.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/web/download_printer.cpp)
