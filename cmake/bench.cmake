# Benchmarks, not part of ctest and built only with the tests: `cmake --build <dir> --target bench` builds and runs them; each
# prints its figures (instructions where valgrind is installed, and milliseconds).
if(NOT BUILD_TESTING)
  return()
endif()
add_executable(kelvorati_chart_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/chart_bench.cpp)
target_link_libraries(kelvorati_chart_bench PRIVATE kelvorati_app kelvorati_headless kelvorati_terminal)
add_executable(kelvorati_printout_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/printout_bench.cpp)
target_link_libraries(kelvorati_printout_bench PRIVATE kelvorati_sinks)
add_executable(kelvorati_terminal_bytes_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/terminal_bytes_bench.cpp)
target_link_libraries(kelvorati_terminal_bytes_bench PRIVATE util)
add_executable(kelvorati_vga_renderer_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/vga_renderer_bench.cpp)
target_link_libraries(kelvorati_vga_renderer_bench PRIVATE kelvorati_app kelvorati_headless kelvorati_terminal)
add_dependencies(kelvorati_vga_renderer_bench kelvorati)
add_custom_target(bench
  COMMAND kelvorati_chart_bench
  COMMAND kelvorati_printout_bench
  COMMAND kelvorati_terminal_bytes_bench $<TARGET_FILE:kelvorati>
  COMMAND kelvorati_vga_renderer_bench
  DEPENDS kelvorati_chart_bench kelvorati_printout_bench kelvorati_terminal_bytes_bench
          kelvorati_vga_renderer_bench kelvorati
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Cost of drawing the charts, of printouts as PDF, of the terminal stream and of a VGA picture"
  USES_TERMINAL)
# Through the program's target, which brings the chart font along where it can be built (the
# font's target is made by a later part of the build files).
add_dependencies(kelvorati_chart_bench kelvorati)
