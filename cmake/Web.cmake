# The browser build: the SDL2 family as static WebAssembly libraries (scripts/web.sh builds them
# into build/web-deps/prefix), under the names the desktop build links.
set(POMELLE_WEB_PREFIX ${PROJECT_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "The SDL2 family built for the web")
list(APPEND CMAKE_PREFIX_PATH ${POMELLE_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${POMELLE_WEB_PREFIX})
find_package(SDL2 REQUIRED CONFIG PATHS ${POMELLE_WEB_PREFIX}/lib/cmake/SDL2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
# SDL_image decodes with its built-in stb_image, yet its config still asks for these libraries.
foreach(dep JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${dep})
    add_library(${dep} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image REQUIRED CONFIG PATHS ${POMELLE_WEB_PREFIX}/lib/cmake/SDL2_image NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(SDL2_ttf REQUIRED CONFIG PATHS ${POMELLE_WEB_PREFIX}/lib/cmake/SDL2_ttf NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(SDL2_mixer REQUIRED CONFIG PATHS ${POMELLE_WEB_PREFIX}/lib/cmake/SDL2_mixer NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# The JSON library is headers only: Debian's copy, without the rest of the host's include folder.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/host-include)
file(CREATE_LINK /usr/include/nlohmann ${PROJECT_BINARY_DIR}/host-include/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${PROJECT_BINARY_DIR}/host-include)
# No threads (the service worker runs on the main loop) and no libjpeg (SDL_image encodes).
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(PkgConfig::LIBJPEG INTERFACE IMPORTED)

# Damaged files are reported by exceptions that are caught: they must not abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Routines hand over to one another by tail call (symmetric transfer), which the compiler here only
# lowers with WebAssembly tail calls; the pre-standard coroutine header is known and wanted.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)

set(POMELLE_WEB_OUT ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")

# The page: index.html, pomelle.js, pomelle.wasm and pomelle.data (the assets the first screen
# needs, and a header-only stand-in for each of the others), plus assets/, the other assets as files
# of their own that the game downloads on first use (split_assets.py, first-screen.txt).
function(pomelle_web_page target)
  set(page ${PROJECT_SOURCE_DIR}/apps/pomelle/web)
  set(stage ${PROJECT_BINARY_DIR}/web-assets)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  add_custom_command(OUTPUT ${stage}.stamp
    COMMAND /usr/bin/python3 ${page}/split_assets.py ${PROJECT_SOURCE_DIR}/assets ${page}/first-screen.txt
            ${stage} ${POMELLE_WEB_OUT}
    COMMAND ${CMAKE_COMMAND} -E touch ${stage}.stamp
    DEPENDS ${assets} ${page}/split_assets.py ${page}/first-screen.txt VERBATIM)
  add_custom_target(${target}_assets DEPENDS ${stage}.stamp)
  add_dependencies(${target} ${target}_assets)
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${POMELLE_WEB_OUT})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency"
    -sMODULARIZE=0 -sENVIRONMENT=web -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/runtime-functions.json
    "--preload-file=${stage}/assets@/assets" "--preload-file=${stage}/lazy-files.txt@/lazy-files.txt")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${stage}.stamp)
  set(copies)
  foreach(file index.html page.js)
    add_custom_command(OUTPUT ${POMELLE_WEB_OUT}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${page}/${file} ${POMELLE_WEB_OUT}/${file} DEPENDS ${page}/${file})
    list(APPEND copies ${POMELLE_WEB_OUT}/${file})
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${copies})
endfunction()
