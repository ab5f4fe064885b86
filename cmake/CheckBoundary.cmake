# The engine's boundary, checked on every build: a backend's library is included only inside that
# backend, SDL (and SDL_ttf) in src/platform/sdl/ and the browser's src/platform/web/ and Box2D in src/platform/physics/; a backend's
# tests, in the mirrored tests/ folder, may include it too. Everything else reaches them through
# the engine layer's own headers.
#
#   cmake -DROOT=<checkout> [-DSTAMP=<file>] -P cmake/CheckBoundary.cmake   checks src/ and tests/
#   cmake -DSELF_TEST=<scratch folder> -P cmake/CheckBoundary.cmake         checks that it catches a leak
cmake_minimum_required(VERSION 3.25)

# Sets `out` to one line per include in `root`'s src/ and tests/ that leaves its backend.
function(zorblet_boundary_leaks root out)
  file(GLOB_RECURSE files RELATIVE ${root} ${root}/src/*.h ${root}/src/*.cpp ${root}/tests/*.h ${root}/tests/*.cpp)
  set(leaks)
  foreach(f ${files})
    file(STRINGS ${root}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      if(line MATCHES "[<\"](SDL2/)?SDL[A-Za-z0-9_]*\\.h[>\"]" AND NOT f MATCHES "^(src|tests)/platform/(sdl|web)/")
        list(APPEND leaks "${f}: ${line} (SDL belongs to src/platform/sdl/ and src/platform/web/)")
      endif()
      if(line MATCHES "[<\"]box2d/" AND NOT f MATCHES "^(src|tests)/platform/physics/")
        list(APPEND leaks "${f}: ${line} (Box2D belongs to src/platform/physics/)")
      endif()
    endforeach()
  endforeach()
  set(${out} "${leaks}" PARENT_SCOPE)
endfunction()

if(SELF_TEST)
  # A tree with two leaks and two includes where they belong: the check must name the leaks only.
  file(REMOVE_RECURSE ${SELF_TEST})
  file(WRITE ${SELF_TEST}/src/content/Leak.cpp "#include <vector>\n#include <SDL.h>\n")
  file(WRITE ${SELF_TEST}/src/play/Leak.h "#pragma once\n  #  include \"box2d/box2d.h\"\n")
  file(WRITE ${SELF_TEST}/src/platform/sdl/Window.cpp "#include <SDL_ttf.h>\n")
  file(WRITE ${SELF_TEST}/tests/platform/physics/WorldTest.cpp "#include <box2d/box2d.h>\n")
  zorblet_boundary_leaks(${SELF_TEST} leaks)
  list(LENGTH leaks n)
  if(NOT n EQUAL 2 OR NOT leaks MATCHES "src/content/Leak.cpp" OR NOT leaks MATCHES "src/play/Leak.h")
    message(FATAL_ERROR "The boundary check should name src/content/Leak.cpp and src/play/Leak.h; it named: ${leaks}")
  endif()
  return()
endif()

zorblet_boundary_leaks(${ROOT} leaks)
if(leaks)
  list(JOIN leaks "\n  " text)
  message(FATAL_ERROR "A backend's library is included outside the backend:\n  ${text}\n"
                      "Reach it through the engine layer's headers (src/platform/), or move the code into the backend.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
