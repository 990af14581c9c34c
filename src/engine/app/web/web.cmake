# The browser build: Emscripten, WebGL 2, the libraries scripts/web built from
# Debian's source packages (REXDAYS_WEB_PREFIX), the assets packed beside the
# program. Included by CMakeLists.txt when the compiler is emcc.
if(NOT REXDAYS_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DREXDAYS_WEB_PREFIX (scripts/web sets it)")
endif()
list(APPEND CMAKE_PREFIX_PATH ${REXDAYS_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${REXDAYS_WEB_PREFIX})
# Threads: the scene loader, the synthesiser and the sound preloading run on
# threads, as on the desktop; the page is served cross-origin isolated.
add_compile_options(-pthread)
add_link_options(-pthread)
find_package(SDL2 REQUIRED CONFIG)
find_package(Freetype REQUIRED)
# SDL2_image reads PNG with its built-in loader (stb_image); its CMake file
# still asks for libpng when PNG is on: a stand-in satisfies it.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
# Header-only libraries (nlohmann-json, glm), copied into the prefix.
add_library(rexdays_web_headers INTERFACE)
target_include_directories(rexdays_web_headers SYSTEM INTERFACE ${REXDAYS_WEB_PREFIX}/include)
set(_web_sdl SDL2::SDL2-static)
if(NOT TARGET SDL2::SDL2-static)
  set(_web_sdl SDL2::SDL2)
endif()
set(_web_image SDL2_image::SDL2_image-static)
if(NOT TARGET SDL2_image::SDL2_image-static)
  set(_web_image SDL2_image::SDL2_image)
endif()
set(_web_ttf SDL2_ttf::SDL2_ttf-static)
if(NOT TARGET SDL2_ttf::SDL2_ttf-static)
  set(_web_ttf SDL2_ttf::SDL2_ttf)
endif()
set(REXDAYS_ENGINE_LIBS ${_web_image} ${_web_ttf} Freetype::Freetype ${_web_sdl} box2d::box2d rexdays_web_headers)

set(REXDAYS_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
# Threads come from a pool of workers started with the page: a thread asked
# for beyond it would need the main thread to return to the browser first, and
# the main thread may be waiting for that very thread (a scene load waits for
# its sounds, each rendered on two threads, with a second ear on another):
# the pool holds the most the game starts at once, with room to spare.
function(rexdays_web_target target)
  # The assets as the program sees them: /assets, and the days' winning
  # scripts under /replays for replays in the page (?input=...).
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sMAXIMUM_MEMORY=2147483648
    -sTOTAL_STACK=8388608 -sPTHREAD_POOL_SIZE=24
    --js-library ${REXDAYS_WEB_DIR}/library.js
    -sEXPORTED_RUNTIME_METHODS=FS,callMain
    -sEXPORTED_FUNCTIONS=_main,_rexdays_web_pagehide
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    --pre-js ${REXDAYS_WEB_DIR}/pre.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@/assets/fonts/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tests/replays@/replays")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
