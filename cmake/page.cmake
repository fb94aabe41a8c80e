# The page (included by CMakeLists.txt when emscripten builds): the program as one JavaScript
# file with its WebAssembly inside, so that the page works from a folder too (file://, where a
# browser fetches no separate .wasm), a fresh instance of it for each run (MODULARIZE), its key
# wait suspended until the page has a key (Asyncify, which any static host serves; a worker
# blocking on Atomics.wait would need cross-origin isolation headers).
set(OSTOV_PAGE_DIR "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "The page's static folder")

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
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_ostov_page_texts
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString)
