# The player's message catalogs: po/LANGUAGE.po for each language of po/LINGUAS, checked and
# compiled by msgfmt and built into the program (lang/catalogs.h), and the template that
# xgettext extracts from the sources (build/po/slate.pot): the player's and the tools' C++ and
# the page's JavaScript (web/*.js, whose words the browser build gives the page, cmake/web/),
# which the catalog test holds the catalogs against. Included by the desktop build and by the
# browser build (cmake/web/).
#   slate_catalog_sources(VAR)   sets VAR to the generated source to add to the core
#   slate_compile_catalogs(NAME LOCATIONS...), slate_embed_catalogs(NAME VAR)
#                                the same for a program that says only some of the messages
#   make po-update               brings po/*.po up to the sources' messages (msgmerge, msgen)

find_program(SLATE_MSGFMT msgfmt)
find_program(SLATE_XGETTEXT xgettext)
find_program(SLATE_MSGMERGE msgmerge)
find_program(SLATE_MSGEN msgen)
find_program(SLATE_MSGATTRIB msgattrib)
find_program(SLATE_MSGGREP msggrep)
if(NOT SLATE_MSGFMT OR NOT SLATE_XGETTEXT OR NOT SLATE_MSGMERGE OR NOT SLATE_MSGEN OR NOT SLATE_MSGATTRIB OR NOT SLATE_MSGGREP)
  message(FATAL_ERROR "the message catalogs need GNU gettext (msgfmt, xgettext, msgmerge, msgen, msgattrib, msggrep): run scripts/install-deps.sh")
endif()

get_filename_component(SLATE_PO_DIR "${CMAKE_CURRENT_LIST_DIR}/../po" ABSOLUTE)
get_filename_component(SLATE_PO_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
file(STRINGS "${SLATE_PO_DIR}/LINGUAS" SLATE_LANGUAGES REGEX "^[a-z]")
set(SLATE_PO_OUT "${CMAKE_BINARY_DIR}/po")
file(MAKE_DIRECTORY "${SLATE_PO_OUT}")

# The marking functions of lang/words.h and the format their messages have.
set(SLATE_XGETTEXT_KEYWORDS
  --keyword= --keyword=Tr:1 --keyword=TrN:1,2 --keyword=TrMark:1
  --flag=Tr:1:c-format --flag=TrN:1:c-format --flag=TrN:2:c-format --flag=TrMark:1:c-format)
# The page's marking functions (web/lang.js), the same three in the page's own spelling (the
# default keywords are off already).
set(SLATE_XGETTEXT_PAGE_KEYWORDS
  --keyword=tr:1 --keyword=trn:1,2 --keyword=trMark:1
  --flag=tr:1:javascript-format --flag=trn:1:javascript-format --flag=trn:2:javascript-format
  --flag=trMark:1:javascript-format)
# The page's sources, whose messages the template holds beside the C++ sources' ones.
set(SLATE_PAGE_SOURCES_GLOB "web/*.js")
# The msggrep location patterns of every source under each folder after VAR, into VAR.
# msggrep's "*" stays within a folder, so each depth is named.
function(slate_message_locations var)
  set(locations "")
  foreach(folder ${ARGN})
    foreach(depth "*" "*/*" "*/*/*" "*/*/*/*")
      list(APPEND locations "${folder}/${depth}")
    endforeach()
  endforeach()
  set(${var} "${locations}" PARENT_SCOPE)
endfunction()

# The programs' sources: the messages a program says, which its catalogs hold (the page's own
# words it never says, so the player is not made larger by them).
slate_message_locations(SLATE_PLAYER_SOURCES_GLOBS src tools)
# The same, as words of a shell command (the catalog test filters the template so).
list(TRANSFORM SLATE_PLAYER_SOURCES_GLOBS PREPEND "--location='" OUTPUT_VARIABLE quoted)
list(TRANSFORM quoted APPEND "'")
string(REPLACE ";" " " SLATE_PLAYER_SOURCES_WORDS "${quoted}")

# Compiles each catalog of po/ kept to the messages of the sources that the msggrep location
# patterns after NAME match, for a program that says no others; sets NAME_MO to the .mo files
# and NAME_MO_ARGS to them as LANGUAGE=FILE. With WHOLE_CHECKED first, msgfmt checks the whole
# catalog too, the messages kept out included.
function(slate_compile_catalogs name)
  set(locations ${ARGN})
  set(whole_checked OFF)
  if(locations MATCHES "^WHOLE_CHECKED(;|$)")
    set(whole_checked ON)
    list(POP_FRONT locations)
  endif()
  list(TRANSFORM locations PREPEND "--location=")
  set(mos "")
  set(args "")
  foreach(language ${SLATE_LANGUAGES})
    set(po "${SLATE_PO_OUT}/${name}-${language}.po")
    set(mo "${SLATE_PO_OUT}/${name}-${language}.mo")
    set(check "")
    if(whole_checked)
      set(check COMMAND "${SLATE_MSGFMT}" --check --output-file=/dev/null "${SLATE_PO_DIR}/${language}.po")
    endif()
    add_custom_command(OUTPUT "${mo}"
      ${check}
      COMMAND "${SLATE_MSGGREP}" ${locations} --output-file=${po} "${SLATE_PO_DIR}/${language}.po"
      COMMAND "${SLATE_MSGFMT}" --check --output-file=${mo} "${po}"
      DEPENDS "${SLATE_PO_DIR}/${language}.po"
      COMMENT "Compiling the ${name} words of the ${language} catalog")
    list(APPEND mos "${mo}")
    list(APPEND args "${language}=${mo}")
  endforeach()
  set(${name}_MO "${mos}" PARENT_SCOPE)
  set(${name}_MO_ARGS "${args}" PARENT_SCOPE)
endfunction()

# The source that builds the catalogs slate_compile_catalogs compiled for NAME into a program, as
# lang/catalogs.h declares them; sets VAR to it.
function(slate_embed_catalogs name var)
  set(source "${SLATE_PO_OUT}/${name}-catalogs.cpp")
  string(REPLACE ";" "\\;" catalog_list "${${name}_MO_ARGS}")
  add_custom_command(OUTPUT "${source}"
    COMMAND "${CMAKE_COMMAND}" "-DOUT=${source}" "-DCATALOGS=${catalog_list}"
            -P "${SLATE_PO_ROOT}/cmake/embed_catalogs.cmake"
    DEPENDS ${${name}_MO} "${SLATE_PO_ROOT}/cmake/embed_catalogs.cmake"
    COMMENT "Building the ${name} words into the program")
  set(${var} "${source}" PARENT_SCOPE)
endfunction()

# The player's and the tools' catalogs, the whole of each checked, built into the core.
function(slate_catalog_sources out_var)
  slate_compile_catalogs(player WHOLE_CHECKED ${SLATE_PLAYER_SOURCES_GLOBS})
  slate_embed_catalogs(player source)
  set(${out_var} "${source}" PARENT_SCOPE)
endfunction()

# The template, extracted from every source of the player and the tools, and of the page, in one
# pass (each file read as its name says: C++ or JavaScript), so that a message both say is one
# entry.
function(slate_catalog_template)
  file(GLOB_RECURSE sources RELATIVE "${SLATE_PO_ROOT}" CONFIGURE_DEPENDS
    "${SLATE_PO_ROOT}/src/*.cpp" "${SLATE_PO_ROOT}/src/*.h" "${SLATE_PO_ROOT}/tools/*.cpp" "${SLATE_PO_ROOT}/tools/*.h")
  file(GLOB page_sources RELATIVE "${SLATE_PO_ROOT}" CONFIGURE_DEPENDS "${SLATE_PO_ROOT}/${SLATE_PAGE_SOURCES_GLOB}")
  list(APPEND sources ${page_sources})
  list(SORT sources)
  set(pot "${SLATE_PO_OUT}/slate.pot")
  set(list_file "${SLATE_PO_OUT}/sources.txt")
  string(REPLACE ";" "\n" source_lines "${sources}")
  file(WRITE "${list_file}.new" "${source_lines}\n")
  file(COPY_FILE "${list_file}.new" "${list_file}" ONLY_IF_DIFFERENT)
  list(TRANSFORM sources PREPEND "${SLATE_PO_ROOT}/" OUTPUT_VARIABLE absolute_sources)
  add_custom_command(OUTPUT "${pot}"
    COMMAND "${SLATE_XGETTEXT}" --from-code=UTF-8 ${SLATE_XGETTEXT_KEYWORDS} ${SLATE_XGETTEXT_PAGE_KEYWORDS}
            --add-comments=TRANSLATORS: --sort-by-file --package-name=slate --package-version=${PROJECT_VERSION}
            --msgid-bugs-address=slate --directory=${SLATE_PO_ROOT} --files-from=${list_file} --output=${pot}
    DEPENDS ${absolute_sources} "${list_file}"
    COMMENT "Extracting the messages of the sources into the catalogs' template")
  add_custom_target(slate_pot ALL DEPENDS "${pot}")
  set(SLATE_POT "${pot}" PARENT_SCOPE)
  set(updates "")
  foreach(language ${SLATE_LANGUAGES})
    list(APPEND updates COMMAND "${SLATE_MSGMERGE}" --quiet --update --backup=off --no-fuzzy-matching
                                "${SLATE_PO_DIR}/${language}.po" "${pot}"
                        COMMAND "${SLATE_MSGATTRIB}" --no-obsolete --output-file=${SLATE_PO_DIR}/${language}.po
                                "${SLATE_PO_DIR}/${language}.po")
  endforeach()
  # English is the sources' own words: a new message's English entry is its msgid.
  add_custom_target(po-update ${updates}
      COMMAND "${SLATE_MSGEN}" --output-file=${SLATE_PO_DIR}/en.po ${SLATE_PO_DIR}/en.po
      DEPENDS "${pot}"
      COMMENT "Bringing po/*.po up to the messages of the sources")
endfunction()
