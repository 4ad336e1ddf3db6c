# The command line's and standard error's texts in other languages: po/LANG.po, compiled by msgfmt
# into locale/LANG/LC_MESSAGES/kelvorati.mo of the build tree (where the program in the build tree
# finds them) and installed to share/locale. The screens and printouts are not translated.
find_program(KELVORATI_MSGFMT msgfmt REQUIRED)
find_program(KELVORATI_XGETTEXT xgettext)
# (Where the program looks for the catalogues is set beside the data folder, in CMakeLists.txt.)

file(GLOB KELVORATI_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(KELVORATI_MO_FILES)
foreach(po ${KELVORATI_PO_FILES})
  get_filename_component(language ${po} NAME_WE)
  set(mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/kelvorati.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${KELVORATI_MSGFMT} --check --output-file=${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling po/${language}.po"
    VERBATIM)
  list(APPEND KELVORATI_MO_FILES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
add_custom_target(kelvorati_messages ALL DEPENDS ${KELVORATI_MO_FILES})
add_dependencies(kelvorati kelvorati_messages)

# cmake --build build --target kelvorati-pot: the template of every text to translate, from the
# sources, for updating the catalogues with msgmerge.
if(KELVORATI_XGETTEXT)
  file(GLOB_RECURSE KELVORATI_TRANSLATED_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
  add_custom_target(kelvorati-pot
    COMMAND ${KELVORATI_XGETTEXT} --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=TrN:1,2
            --package-name=kelvorati --package-version=${PROJECT_VERSION} --add-comments=Translators
            --directory=${CMAKE_SOURCE_DIR} --output=${CMAKE_BINARY_DIR}/kelvorati.pot
            ${KELVORATI_TRANSLATED_SOURCES}
    COMMENT "Collecting the texts to translate into kelvorati.pot"
    VERBATIM)
endif()
