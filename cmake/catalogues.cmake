# The catalogues of po/ built into the program: cmake/po_table.cmake turns po/*.po into
# one C++ table, catalogues.inc, that console/catalogue.h includes. A language more is a
# catalogue more; nothing is looked for at run time.
#
# ostov_add_catalogues(ROOT TARGET...): makes the table in the build tree before any of the
# targets is compiled, and gives them its folder to include from.
function(ostov_add_catalogues root)
  file(GLOB catalogues CONFIGURE_DEPENDS "${root}/po/*.po")
  set(folder "${CMAKE_BINARY_DIR}/catalogues")
  set(table "${folder}/catalogues.inc")
  add_custom_command(OUTPUT "${table}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${table}" "-DCATALOGUES=${catalogues}" -P "${root}/cmake/po_table.cmake"
    DEPENDS ${catalogues} "${root}/cmake/po_table.cmake"
    COMMENT "Building the catalogues of po/ into the program"
    VERBATIM)
  add_custom_target(ostov_catalogues DEPENDS "${table}")
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} INTERFACE "${folder}")
    else()
      target_include_directories(${target} PUBLIC "${folder}")
    endif()
    add_dependencies(${target} ostov_catalogues)
  endforeach()
endfunction()
