# The browser page: the whole program compiled by emscripten into kelvorati.html, .js, .wasm and
# .data (the texts and fonts, preloaded into the page's file system under /data). The glyph files
# are made by the tools of the native build that KELVORATI_NATIVE_BUILD names (./web builds it
# first); its program is also what the browser tests compare the page with. Waiting for a key
# yields to the browser through Asyncify, so the program's code is the same as in the terminal.

set(KELVORATI_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH
    "The native build: its data folder holds the texts and the glyph files it made")
set(KELVORATI_NATIVE_DATA "${KELVORATI_NATIVE_BUILD}/data")
if(NOT EXISTS "${KELVORATI_NATIVE_DATA}/CP437.F16")
  message(WARNING "${KELVORATI_NATIVE_DATA}/CP437.F16 is missing: build the native program first (./web does)")
endif()

# Warnings stay on; a warning only the browser's compiler gives must not stop the page being built.
set_property(DIRECTORY PROPERTY COMPILE_OPTIONS -Wall -Wextra -ffp-contract=off)
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/charconv_floats.h")

file(GLOB_RECURSE KELVORATI_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER KELVORATI_WEB_SOURCES EXCLUDE REGEX ".*_main\\.cpp$")
# What needs the terminal, a window, libpng or cairo stays out; the page shows, prints and
# pictures through the browser.
list(FILTER KELVORATI_WEB_SOURCES EXCLUDE REGEX ".*/platform/(terminal|window|headless/png_writer)[/.].*")
list(FILTER KELVORATI_WEB_SOURCES EXCLUDE REGEX ".*/platform/(png_file|printer_pdf|printer_spooler|xlsx_workbook)\\.cpp$")

set(KELVORATI_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
add_executable(kelvorati ${KELVORATI_WEB_SOURCES} ${CMAKE_SOURCE_DIR}/src/web_main.cpp)
set_target_properties(kelvorati PROPERTIES SUFFIX ".html")
target_include_directories(kelvorati PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(kelvorati PRIVATE
  KELVORATI_DATA_DIR="/data"
  KELVORATI_VERSION="${PROJECT_VERSION}")
target_link_options(kelvorati PRIVATE
  -fexceptions
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  -sEXIT_RUNTIME
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  # The html minifier of Debian 12's emscripten fails on its own arguments.
  -sMINIFY_HTML=0
  "SHELL:--preload-file ${KELVORATI_NATIVE_DATA}@/data"
  "SHELL:--shell-file ${KELVORATI_WEB_DIR}/page.html"
  "SHELL:--pre-js ${KELVORATI_WEB_DIR}/page.js")
set_property(TARGET kelvorati APPEND PROPERTY LINK_DEPENDS
  ${KELVORATI_WEB_DIR}/page.html ${KELVORATI_WEB_DIR}/page.js)

# Serves the page on 127.0.0.1 for trying it: cmake --build build-web --target serve
set(KELVORATI_WEB_PORT 8080 CACHE STRING "The port the serve target listens on")
find_program(KELVORATI_PYTHON3 NAMES python3 REQUIRED)
add_custom_target(serve
  COMMAND ${CMAKE_COMMAND} -E echo "KELVORATI at http://127.0.0.1:${KELVORATI_WEB_PORT}/kelvorati.html"
  COMMAND ${KELVORATI_PYTHON3} -m http.server --bind 127.0.0.1 --directory ${CMAKE_BINARY_DIR} ${KELVORATI_WEB_PORT}
  DEPENDS kelvorati
  USES_TERMINAL)

# The browser tests: the page in headless Chromium against the native headless program (./test).
enable_testing()
foreach(test browser_screens page_keyboard)
  add_test(NAME web.${test}
    COMMAND ${KELVORATI_PYTHON3} ${CMAKE_SOURCE_DIR}/tests/web/${test}.py
            ${CMAKE_BINARY_DIR} ${KELVORATI_NATIVE_BUILD}/kelvorati)
  set_tests_properties(web.${test} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endforeach()

# What the page costs while it waits, printed (not a test): cmake --build build-web --target bench
add_custom_target(bench
  COMMAND ${KELVORATI_PYTHON3} ${CMAKE_SOURCE_DIR}/bench/page_idle.py ${CMAKE_BINARY_DIR}
  DEPENDS kelvorati
  COMMENT "Cost of the page while the program waits"
  USES_TERMINAL)
