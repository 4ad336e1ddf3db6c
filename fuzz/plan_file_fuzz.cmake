# The plan file reader under libFuzzer (clang++, -DKELVORATI_FUZZ=ON):
#   cmake --build build-fuzz --target kelvorati_plan_file_fuzz
#   build-fuzz/fuzz/kelvorati_plan_file_fuzz fuzz/plan_file_corpus
add_executable(kelvorati_plan_file_fuzz ${CMAKE_SOURCE_DIR}/fuzz/plan_file_fuzz.cpp)
set_target_properties(kelvorati_plan_file_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
target_link_libraries(kelvorati_plan_file_fuzz PRIVATE kelvorati_plan)
target_link_options(kelvorati_plan_file_fuzz PRIVATE -fsanitize=fuzzer)
