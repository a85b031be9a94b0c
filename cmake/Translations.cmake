# The translation catalogues: po/LANG.po for every language in po/LINGUAS, compiled with msgfmt
# into the build's data folder as locale/LANG/LC_MESSAGES/brellon.mo, where the game finds them
# beside its executable, and installed to share/locale. A catalogue msgfmt finds fault with
# fails the build.
find_program(MSGFMT msgfmt REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS locale)

file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS BRELLON_LINGUAS REGEX "^[^#]")
string(REGEX REPLACE "[ \t]+" ";" BRELLON_LINGUAS "${BRELLON_LINGUAS}")
list(FILTER BRELLON_LINGUAS EXCLUDE REGEX "^$")
# A new language in the list is a new configure: the game learns the list from here.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/LINGUAS)

set(BRELLON_CATALOGUES)
foreach(lang IN LISTS BRELLON_LINGUAS)
  set(mo ${BRELLON_DATA_DIR}/locale/${lang}/LC_MESSAGES/brellon.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRELLON_DATA_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${CMAKE_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${lang}.po
    COMMENT "Compiling the ${lang} catalogue")
  list(APPEND BRELLON_CATALOGUES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_DATADIR}/locale/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(brellon_catalogues ALL DEPENDS ${BRELLON_CATALOGUES})

list(JOIN BRELLON_LINGUAS " " BRELLON_LANGUAGE_LIST)
target_compile_definitions(brellon_game PRIVATE BRELLON_LANGUAGES="${BRELLON_LANGUAGE_LIST}")
target_link_libraries(brellon_game PRIVATE Boost::locale)
