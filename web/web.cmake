# The browser build's settings: included by the top CMakeLists.txt when the toolchain is
# emscripten's (the web preset).

# Exceptions are the game's (reading configurations, the scripted player): emscripten leaves
# them out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# libc++ 13 has the compiler's coroutines but no <coroutine>: our own header of the standard's
# interface stands in for it. The scripted player's coroutines hand over to each other with
# tail calls.
include(CheckIncludeFileCXX)
check_include_file_cxx(coroutine BW_HAS_COROUTINE_HEADER)
if(NOT BW_HAS_COROUTINE_HEADER)
  include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
endif()
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

set(BW_WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/web/page)

# bw_web_page(TARGET): the game as bubblywheels.js and .wasm, started by the page of web/page.
# libpng's own pkg-config file leaves its zlib to a shared library, which a page has not.
pkg_check_modules(WEB_ZLIB REQUIRED IMPORTED_TARGET zlib)

function(bw_web_page target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/game/app/browser/page_entry.cpp)
  target_link_libraries(${target} PRIVATE PkgConfig::WEB_ZLIB)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sMAXIMUM_MEMORY=1GB
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    # The page starts the game once it has chosen the art and read the saved files.
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS','UTF8ToString','addRunDependency','removeRunDependency','ccall']"
    # SDL's audio and its callbacks use these (a file: the build tool would read their "$").
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
    -sENVIRONMENT=web -sMINIFY_HTML=0)
endfunction()
