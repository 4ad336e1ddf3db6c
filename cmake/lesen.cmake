# LESEN, the text viewer, as its own program beside kelvorati. Installed as kelvorati-lesen, so
# that it cannot clash with another package's command.
add_executable(lesen ${CMAKE_SOURCE_DIR}/src/lesen/lesen_main.cpp)
set_target_properties(lesen PROPERTIES OUTPUT_NAME kelvorati-lesen)
target_link_libraries(lesen PRIVATE kelvorati_lesen kelvorati_terminal)
install(TARGETS lesen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# build/kelvorati-lesen HANDBUCH.TXT finds the texts in the build tree even when only the viewer
# is built.
if(TARGET kelvorati_data)
  add_dependencies(lesen kelvorati_data)
endif()
