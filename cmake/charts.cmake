# Charts: the chart font built from the Hershey glyphs.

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
