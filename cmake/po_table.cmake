# Turns the catalogues po/*.po into C++ tables (cmake -P, run by the build):
#
#   cmake -DOUTPUT=FILE -DCATALOGUES="po/en.po;po/de.po" -P po_table.cmake
#
# Each catalogue becomes a table of its entries, the program's own text (msgid) and the
# translation (msgstr), named for its language (the file's name: en.po is "en"). The
# strings stay as the catalogue writes them: its escapes are C's. A fuzzy or empty
# translation is left out, so that the program's own text shows in its place; a
# translation whose placeholders %1..%9 are not the text's fails the build.
cmake_minimum_required(VERSION 3.25)

# Characters that CMake's lists would take as their own, kept aside while the lines are
# split and put back in the table.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)

function(restore out text)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open_bracket}" "[" text "${text}")
  string(REPLACE "${close_bracket}" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The placeholders of a string's pieces, each once, in order.
function(placeholders out pieces)
  string(REGEX MATCHALL "%[1-9]" found "${pieces}")
  if(found)
    list(REMOVE_DUPLICATES found)
    list(SORT found)
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(tables "")
set(names "")
foreach(catalogue IN LISTS CATALOGUES)
  get_filename_component(code "${catalogue}" NAME_WE)
  if(NOT code MATCHES "^[a-z][a-z][a-z]?$")
    message(FATAL_ERROR "${catalogue}: a catalogue is named for its language's code, as en.po")
  endif()
  file(READ "${catalogue}" content)
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "[" "${open_bracket}" content "${content}")
  string(REPLACE "]" "${close_bracket}" content "${content}")
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  # One more blank line ends the last entry.
  list(APPEND lines "")

  set(entries "")
  set(count 0)
  set(number 0)
  set(field "")
  set(msgid "")
  set(msgstr "")
  set(fuzzy OFF)
  set(started OFF)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" line)
    set(piece "")
    if(line MATCHES "^msgid (\".*\")$")
      set(field msgid)
      set(piece "${CMAKE_MATCH_1}")
      set(started ON)
      set(at ${number})
    elseif(line MATCHES "^msgstr (\".*\")$")
      set(field msgstr)
      set(piece "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^\".*\"$")
      if(field STREQUAL "")
        message(FATAL_ERROR "${catalogue}:${number}: a string outside an entry")
      endif()
      set(piece "${line}")
    elseif(line MATCHES "^#,.*fuzzy")
      set(fuzzy ON)
    elseif(line MATCHES "^(msgctxt|msgid_plural|msgstr\\[)")
      message(FATAL_ERROR "${catalogue}:${number}: contexts and plural forms are not used")
    elseif(line STREQUAL "" OR line MATCHES "^#")
      # A blank line or a comment ends the entry before it.
      if(started AND field STREQUAL "msgstr")
        set(id_text "${msgid}")
        set(str_text "${msgstr}")
        string(REPLACE "\"\"" "" id_bare "${id_text}")
        string(REPLACE "\"\"" "" str_bare "${str_text}")
        string(STRIP "${id_bare}" id_bare)
        string(STRIP "${str_bare}" str_bare)
        # The header (msgid "") and entries not translated stay out.
        if(NOT id_bare STREQUAL "" AND NOT str_bare STREQUAL "" AND NOT fuzzy)
          placeholders(id_values "${id_text}")
          placeholders(str_values "${str_text}")
          if(NOT id_values STREQUAL str_values)
            restore(shown "${id_text}")
            message(FATAL_ERROR
              "${catalogue}:${at}: the translation's placeholders (${str_values}) are not the text's (${id_values}): ${shown}")
          endif()
          restore(id_text "${id_text}")
          restore(str_text "${str_text}")
          string(APPEND entries "    {${id_text},\n     ${str_text}},\n")
          math(EXPR count "${count} + 1")
        endif()
        set(started OFF)
        set(fuzzy OFF)
        set(field "")
        set(msgid "")
        set(msgstr "")
      elseif(started)
        message(FATAL_ERROR "${catalogue}:${at}: an entry without its msgstr")
      endif()
      if(line MATCHES "^#,.*fuzzy")
        set(fuzzy ON)
      endif()
    else()
      message(FATAL_ERROR "${catalogue}:${number}: a line that no catalogue has: ${line}")
    endif()
    if(NOT piece STREQUAL "")
      if(field STREQUAL "msgid")
        string(APPEND msgid " ${piece}")
      else()
        string(APPEND msgstr " ${piece}")
      endif()
    endif()
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "${catalogue}: no translated entry")
  endif()
  string(APPEND tables "\n// ${code}: ${count} texts.\ninline constexpr auto ${code}Entries = sortedEntries(std::to_array<CatalogueEntry>({\n${entries}}));\n")
  list(APPEND names "${code}")
endforeach()

set(list "")
foreach(code IN LISTS names)
  string(APPEND list "    Catalogue{\"${code}\", ${code}Entries},\n")
endforeach()
list(LENGTH names languages)
file(WRITE "${OUTPUT}.new"
"// Made from po/*.po by cmake/po_table.cmake when the program is built: edit the catalogues.
namespace ostov::catalogues {
${tables}
inline constexpr std::array<Catalogue, ${languages}> All = {
${list}};

}  // namespace ostov::catalogues
")
# An unchanged table keeps its time, so that nothing is built again for it.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
