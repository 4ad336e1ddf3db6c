# Benchmarks, not part of ctest: `cmake --build <dir> --target bench` builds and runs them; each
# prints its figures (instructions where valgrind is installed, and milliseconds).
add_executable(kelvorati_chart_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/chart_bench.cpp)
target_link_libraries(kelvorati_chart_bench PRIVATE kelvorati_core)
add_custom_target(bench
  COMMAND kelvorati_chart_bench
  DEPENDS kelvorati_chart_bench
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Cost of drawing the charts"
  USES_TERMINAL)
# Through the program's target, which brings the chart font along where it can be built (the
# font's target is made by a later part of the build files).
add_dependencies(kelvorati_chart_bench kelvorati)
