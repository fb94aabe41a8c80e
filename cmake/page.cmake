# The page (included by CMakeLists.txt when emscripten builds): the program as one JavaScript
# file with its WebAssembly inside, so that the page works from a folder too (file://, where a
# browser fetches no separate .wasm), a fresh instance of it for each run (MODULARIZE), its key
# wait suspended until the page has a key (Asyncify, which any static host serves; a worker
# blocking on Atomics.wait would need cross-origin isolation headers). Beside it in
# OSTOV_PAGE_DIR: the page's files and the terminal emulator's, from npm (`npm ci`).
set(OSTOV_PAGE_DIR "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "The page's static folder")
set(OSTOV_XTERM_DIR "${CMAKE_SOURCE_DIR}/node_modules/@xterm/xterm" CACHE PATH "xterm.js, as npm installs it")

add_executable(ostov_page src/driver/page_main.cpp)
target_link_libraries(ostov_page PRIVATE ${OSTOV_TOP_FLOOR})
set_target_properties(ostov_page PROPERTIES OUTPUT_NAME ostov SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${OSTOV_PAGE_DIR})
target_link_options(ostov_page PRIVATE
  -fexceptions
  -sMODULARIZE=1 -sEXPORT_NAME=Ostov
  -sSINGLE_FILE=1
  -sENVIRONMENT=web
  -sASYNCIFY=1
  # The stack of calls from main down to the key wait, kept while it is suspended.
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString)

set(page_files)
foreach(file index.html page.js page.css)
  add_custom_command(OUTPUT ${OSTOV_PAGE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/web/page/${file} ${OSTOV_PAGE_DIR}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/src/web/page/${file})
  list(APPEND page_files ${OSTOV_PAGE_DIR}/${file})
endforeach()
foreach(file lib/xterm.js css/xterm.css LICENSE)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${OSTOV_PAGE_DIR}/xterm/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${OSTOV_XTERM_DIR}/${file} ${OSTOV_PAGE_DIR}/xterm/${name}
    DEPENDS ${OSTOV_XTERM_DIR}/${file})
  list(APPEND page_files ${OSTOV_PAGE_DIR}/xterm/${name})
endforeach()
add_custom_target(ostov_page_files ALL DEPENDS ${page_files})
