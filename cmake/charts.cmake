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
  install(FILES ${KELVORATI_FONT_DIR}/TRIP.CHR ${KELVORATI_FONT_DIR}/TRIP-LICENCE.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvorati)
else()
  message(WARNING "Hershey glyphs not found in ${KELVORATI_HERSHEY_DIR} (package hershey-fonts-data): "
                  "TRIP.CHR is not built and charts are drawn without text")
endif()

# --- Fuzz target for the font loader (clang's libFuzzer), not part of ctest -----------------------
# A build of its own, since every library is instrumented for it:
#   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKELVORATI_FUZZ=ON
#   cmake --build build-fuzz --target kelvorati_font_fuzz && build-fuzz/fuzz/kelvorati_font_fuzz
if(KELVORATI_FUZZ)
  add_executable(kelvorati_font_fuzz ${CMAKE_SOURCE_DIR}/tests/charts/stroke_font_fuzz.cpp)
  # In a directory of its own, so that the program's file and the target do not share a name.
  set_target_properties(kelvorati_font_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(kelvorati_font_fuzz PRIVATE kelvorati_charts kelvorati_headless)
  target_link_options(kelvorati_font_fuzz PRIVATE -fsanitize=fuzzer)
endif()
