# The floors of src/floors.txt, for the project and the fuzz targets alike.
#
# ostov_read_floors(ROOT [PAGE]) sets OSTOV_FLOORS, the floors' names from the top down (a
# floor's folders joined by _), and for each floor NAME: OSTOV_FLOOR_<NAME>_FOLDERS, its folders,
# and OSTOV_FLOOR_<NAME>_SYSTEM, whether it touches the operating system. The floors are the
# terminal program's, or with PAGE the page's: of a floor "A | B", A or B, and none where that
# side is empty.
function(ostov_read_floors root)
  set(side 0)
  if(ARGV1 STREQUAL "PAGE")
    set(side 1)
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${root}/src/floors.txt")
  file(STRINGS "${root}/src/floors.txt" lines)
  set(floors)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    set(system OFF)
    if(line MATCHES "^system:(.*)$")
      set(system ON)
      set(line "${CMAKE_MATCH_1}")
    endif()
    if(line MATCHES "\\|")
      string(REPLACE "|" ";" sides "${line}")
      list(GET sides ${side} line)
    endif()
    separate_arguments(folders UNIX_COMMAND "${line}")
    if(NOT folders)
      continue()
    endif()
    list(JOIN folders _ name)
    list(APPEND floors ${name})
    set(OSTOV_FLOOR_${name}_FOLDERS ${folders} PARENT_SCOPE)
    set(OSTOV_FLOOR_${name}_SYSTEM ${system} PARENT_SCOPE)
  endforeach()
  set(OSTOV_FLOORS ${floors} PARENT_SCOPE)
endfunction()

# ostov_floor_sources(OUT ROOT FOLDER...): the sources of the folders, but the mains of the
# two programs (driver/main.cpp, driver/page_main.cpp). A folder that is not there yet has none.
function(ostov_floor_sources out root)
  set(patterns)
  foreach(folder IN LISTS ARGN)
    list(APPEND patterns "${root}/src/${folder}/*.cpp")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "/src/driver/(page_)?main\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
