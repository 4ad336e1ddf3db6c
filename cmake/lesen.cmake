# LESEN, the text viewer, as its own program beside kelvorati.
add_executable(lesen ${CMAKE_SOURCE_DIR}/src/lesen/lesen_main.cpp)
target_link_libraries(lesen PRIVATE kelvorati_core)
install(TARGETS lesen RUNTIME DESTINATION bin)
