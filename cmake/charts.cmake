# Charts: the chart font built from the Hershey glyphs, and a fuzz target for the font loader.

# --- The chart font TRIP.CHR, made at build time from Debian's hershey-fonts-data -----------------
set(KELVORATI_HERSHEY_DIR "/usr/share/hershey-fonts" CACHE PATH "Where the Hershey .jhf glyph files are")
set(KELVORATI_FONT_DIR "${CMAKE_BINARY_DIR}/data")

add_executable(make_stroke_font ${CMAKE_SOURCE_DIR}/tools/make_stroke_font.cpp)

set(KELVORATI_TRIPLEX_JHF "${KELVORATI_HERSHEY_DIR}/rowmant.jhf")
set(KELVORATI_GREEK_JHF "${KELVORATI_HERSHEY_DIR}/timesg.jhf")
if(EXISTS "${KELVORATI_TRIPLEX_JHF}" AND EXISTS "${KELVORATI_GREEK_JHF}")
  add_custom_command(
    OUTPUT ${KELVORATI_FONT_DIR}/TRIP.CHR ${KELVORATI_FONT_DIR}/TRIP-LICENCE.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVORATI_FONT_DIR}
    COMMAND make_stroke_font ${KELVORATI_TRIPLEX_JHF} ${KELVORATI_GREEK_JHF} ${KELVORATI_FONT_DIR}/TRIP.CHR
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/TRIP-LICENCE.txt ${KELVORATI_FONT_DIR}/TRIP-LICENCE.txt
    DEPENDS make_stroke_font ${KELVORATI_TRIPLEX_JHF} ${KELVORATI_GREEK_JHF} ${CMAKE_SOURCE_DIR}/data/TRIP-LICENCE.txt
    COMMENT "Building the chart font TRIP.CHR from the Hershey glyphs"
    VERBATIM)
  add_custom_target(chart_font ALL DEPENDS ${KELVORATI_FONT_DIR}/TRIP.CHR ${KELVORATI_FONT_DIR}/TRIP-LICENCE.txt)
  add_dependencies(kelvorati chart_font)
  install(FILES ${KELVORATI_FONT_DIR}/TRIP.CHR ${KELVORATI_FONT_DIR}/TRIP-LICENCE.txt DESTINATION share/kelvorati)
else()
  message(WARNING "Hershey glyphs not found in ${KELVORATI_HERSHEY_DIR} (package hershey-fonts-data): "
                  "TRIP.CHR is not built and charts are drawn without text")
endif()

# --- Fuzz target for the font loader (clang's libFuzzer), not part of ctest -----------------------
# Build it with: cmake --build <dir> --target kelvorati_font_fuzz; run <dir>/fuzz/kelvorati_font_fuzz.
# The program lives in a directory of its own, so that its file and the target do not share a name.
find_program(KELVORATI_CLANGXX NAMES clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++-14)
if(KELVORATI_CLANGXX)
  file(GLOB_RECURSE KELVORATI_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
  list(FILTER KELVORATI_FUZZ_SOURCES EXCLUDE REGEX ".*_main\\.cpp$")
  # The font loader needs no window.
  list(FILTER KELVORATI_FUZZ_SOURCES EXCLUDE REGEX ".*/platform/window/.*")
  list(FILTER KELVORATI_FUZZ_SOURCES EXCLUDE REGEX ".*/platform/web/.*")
  set(KELVORATI_FUZZ_HARNESS ${CMAKE_SOURCE_DIR}/tests/charts/stroke_font_fuzz.cpp)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/fuzz/kelvorati_font_fuzz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
    COMMAND ${KELVORATI_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -ffp-contract=off
            -I${CMAKE_SOURCE_DIR}/src -I${CMAKE_BINARY_DIR}/generated
            -DKELVORATI_DATA_DIR="${KELVORATI_DATA_DIR}" -DKELVORATI_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/data"
            -DKELVORATI_VERSION="${PROJECT_VERSION}"
            ${KELVORATI_FUZZ_HARNESS} ${KELVORATI_FUZZ_SOURCES}
            -o ${CMAKE_BINARY_DIR}/fuzz/kelvorati_font_fuzz ${CURSES_LIBRARIES} ${PNG_LIBRARIES}
    DEPENDS ${KELVORATI_FUZZ_HARNESS} ${KELVORATI_FUZZ_SOURCES}
    COMMENT "Building the font loader fuzz target with clang++"
    VERBATIM)
  add_custom_target(kelvorati_font_fuzz DEPENDS ${CMAKE_BINARY_DIR}/fuzz/kelvorati_font_fuzz)
endif()
