# Benchmarks, not part of ctest and built only with the tests: `cmake --build <dir> --target bench` builds and runs them; each
# prints its figures (instructions where valgrind is installed, and milliseconds).
if(NOT BUILD_TESTING)
  return()
endif()
add_executable(kelvorati_chart_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/chart_bench.cpp)
target_link_libraries(kelvorati_chart_bench PRIVATE kelvorati_core kelvorati_headless kelvorati_terminal)
add_executable(kelvorati_printout_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/printout_bench.cpp)
target_link_libraries(kelvorati_printout_bench PRIVATE kelvorati_platform)
add_custom_target(bench
  COMMAND kelvorati_chart_bench
  COMMAND kelvorati_printout_bench
  DEPENDS kelvorati_chart_bench kelvorati_printout_bench
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Cost of drawing the charts and of printouts as PDF"
  USES_TERMINAL)
# Through the program's target, which brings the chart font along where it can be built (the
# font's target is made by a later part of the build files).
add_dependencies(kelvorati_chart_bench kelvorati)
