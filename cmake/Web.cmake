# The browser build: one program, zorblet.html/.js/.wasm/.data, made by emscripten from the same
# sources as the native one. It runs in a browser page (src/app/web/BrowserMain.cpp drives the
# frames) and under node (the console, the autoplay and the scenario scripts, as natively).
# tools/web-build.sh builds the libraries into ZORBLET_WEB_PREFIX and configures this.
set(ZORBLET_WEB_PREFIX "" CACHE PATH "The WebAssembly libraries (zlib, libpng, freetype, SDL2, SDL2_ttf, Box2D, SQLite)")
if(NOT EXISTS "${ZORBLET_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "ZORBLET_WEB_PREFIX must name the libraries built by tools/web-build.sh")
endif()
set(web ${CMAKE_SOURCE_DIR}/src/platform/web)

# Our own sources: everything but the fontconfig font finder (the web build ships its fonts).
set(web_dirs platform/physics platform/headless platform/audio platform/desktop platform/sdl platform/web
             core store play bonus upgrades economy rewards ui effects content automation server app/web)
file(GLOB web_srcs CONFIGURE_DEPENDS src/platform/*.cpp src/app/*.cpp)
foreach(d ${web_dirs})
  file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
  list(APPEND web_srcs ${s})
endforeach()
list(FILTER web_srcs EXCLUDE REGEX ".*/platform/sdl/FontFinder\\.cpp$")

add_executable(zorblet ${web_srcs})
set_target_properties(zorblet PROPERTIES SUFFIX ".html")
# std/ first: the toolchain's C++ library lacks <coroutine>; StdCompat.h fills in the rest.
target_include_directories(zorblet BEFORE PRIVATE ${web}/std)
target_include_directories(zorblet PRIVATE ${CMAKE_SOURCE_DIR}/src ${ZORBLET_WEB_PREFIX}/include/SDL2
                           ${ZORBLET_WEB_PREFIX}/include ${CMAKE_BINARY_DIR}/include)
set(web_flags -fwasm-exceptions "SHELL:-include ${web}/StdCompat.h")
target_compile_options(zorblet PRIVATE ${web_flags} -Wall -Wextra -Wno-missing-field-initializers
                       -Wno-deprecated-experimental-coroutine
                       # clang's note on typeid(*c) in Component.h, a known false alarm
                       -Wno-potentially-evaluated-expression)
target_compile_definitions(zorblet PRIVATE ZORBLET_DATA_DIR="/zorblet/share" ZORBLET_INSTALLED_DATA="share/zorblet"
                           ZORBLET_VERSION="${PROJECT_VERSION}" ZORBLET_VERSION_TEXT="${PROJECT_VERSION}" ZORBLET_NO_TLS
                           ZORBLET_WEB_FONTS="/zorblet/fonts")
set(l ${ZORBLET_WEB_PREFIX}/lib)
target_link_libraries(zorblet PRIVATE ${l}/libSDL2_ttf.a ${l}/libfreetype.a ${l}/libSDL2.a ${l}/libbox2d.a
                      ${l}/libsqlite3.a ${l}/libpng16.a ${l}/libz.a)

set(fonts /usr/share/fonts/truetype/dejavu)
target_link_options(zorblet PRIVATE -fwasm-exceptions
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=67108864" "SHELL:-s TOTAL_STACK=8388608"
  "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s FETCH=1" "SHELL:-s FORCE_FILESYSTEM=1" "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s MINIFY_HTML=0" "SHELL:-s ENVIRONMENT=web,worker,node"
  # What SDL's browser audio calls from its inline JavaScript (a file: the names start with $).
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,ENV,ccall,UTF8ToString]" -lidbfs.js -lnodefs.js
  "SHELL:--extern-pre-js ${web}/pre.js" "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/zorblet/share"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/zorblet/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/zorblet/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET zorblet APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${CMAKE_SOURCE_DIR}/web/shell.html)

# The web app around the page: manifest, service worker, icons (drawn by the game itself).
file(GLOB web_app_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/*.js)
set(web_copies)
foreach(f ${web_app_files})
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${n} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${CMAKE_BINARY_DIR}/${n}
                     DEPENDS ${f} COMMENT "Web app: ${n}")
  list(APPEND web_copies ${CMAKE_BINARY_DIR}/${n})
endforeach()
add_custom_target(zorblet_web_app ALL DEPENDS ${web_copies})

# The icons, drawn from the game's pictures by a small program of the same build, run under node.
file(GLOB icon_art CONFIGURE_DEPENDS src/content/art/*.cpp)
add_executable(zorblet_icons web/icons.cpp src/platform/Png.cpp src/platform/Log.cpp src/platform/Random.cpp ${icon_art})
target_include_directories(zorblet_icons BEFORE PRIVATE ${web}/std)
target_include_directories(zorblet_icons PRIVATE ${CMAKE_SOURCE_DIR}/src ${ZORBLET_WEB_PREFIX}/include)
target_compile_options(zorblet_icons PRIVATE ${web_flags} -Wno-deprecated-experimental-coroutine)
target_link_libraries(zorblet_icons PRIVATE ${l}/libpng16.a ${l}/libz.a)
target_link_options(zorblet_icons PRIVATE -fwasm-exceptions "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s EXIT_RUNTIME=1"
                    "SHELL:-s ENVIRONMENT=node" -lnodefs.js "SHELL:--extern-pre-js ${web}/pre.js")
set_property(TARGET zorblet_icons APPEND PROPERTY LINK_DEPENDS ${web}/pre.js)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png
                   COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs node --no-experimental-fetch
                           $<TARGET_FILE:zorblet_icons> ${CMAKE_BINARY_DIR}
                   DEPENDS zorblet_icons COMMENT "Web app: icons")
add_custom_target(zorblet_web_icons ALL DEPENDS ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png)
