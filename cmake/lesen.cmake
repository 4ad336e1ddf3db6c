# LESEN, the text viewer, as its own program beside kelvorati.
add_executable(lesen ${CMAKE_SOURCE_DIR}/src/lesen/lesen_main.cpp)
target_link_libraries(lesen PRIVATE kelvorati_core)
install(TARGETS lesen RUNTIME DESTINATION bin)
# build/lesen HANDBUCH.TXT finds the texts in the build tree even when only the viewer is built.
if(TARGET kelvorati_data)
  add_dependencies(lesen kelvorati_data)
endif()
