# The data files (information texts, font) beside the program: copied into the build tree's data/
# at build time, so the program finds them from anywhere, and installed to share/kelvorati.
file(GLOB_RECURSE KELVORATI_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
set(KELVORATI_DATA_OUTPUTS)
foreach(file ${KELVORATI_DATA_FILES})
  set(output ${CMAKE_BINARY_DIR}/data/${file})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/${file} ${output}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${file}
    COMMENT "Copying data/${file}"
    VERBATIM)
  list(APPEND KELVORATI_DATA_OUTPUTS ${output})
  get_filename_component(subdir ${file} DIRECTORY)
  install(FILES ${CMAKE_SOURCE_DIR}/data/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvorati/${subdir})
endforeach()
add_custom_target(kelvorati_data ALL DEPENDS ${KELVORATI_DATA_OUTPUTS})
add_dependencies(kelvorati kelvorati_data)
# build/kelvorati-lesen HANDBUCH.TXT finds the texts in the build tree even when only the viewer
# is built.
add_dependencies(lesen kelvorati_data)
