# The libraries of the browser build, under the names the native build gives them
# (PkgConfig::SDL2, ::OPENGL, ::OPENMPT, ::SNDFILE), so that every folder links as it does
# natively. SDL2 and libopenmpt come from DAWN_WEB_DEPENDENCIES, where scripts/build-web.sh
# built them; OpenGL is the browser's WebGL 2 under emscripten's fixed-function emulation,
# completed by web/glcompat, whose header every source that draws gets included first.
set(DAWN_WEB_DEPENDENCIES "" CACHE PATH "SDL2 and libopenmpt built for the browser")
if(NOT EXISTS "${DAWN_WEB_DEPENDENCIES}/lib/libSDL2.a" OR NOT EXISTS "${DAWN_WEB_DEPENDENCIES}/lib/libopenmpt.a")
  message(FATAL_ERROR "DAWN_WEB_DEPENDENCIES='${DAWN_WEB_DEPENDENCIES}' holds no SDL2 and libopenmpt: "
                      "build with scripts/build-web.sh")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${DAWN_WEB_DEPENDENCIES}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${DAWN_WEB_DEPENDENCIES}/lib/libSDL2.a")

add_library(PkgConfig::OPENMPT INTERFACE IMPORTED)
set_target_properties(PkgConfig::OPENMPT PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${DAWN_WEB_DEPENDENCIES}/include"
  INTERFACE_LINK_LIBRARIES "${DAWN_WEB_DEPENDENCIES}/lib/libopenmpt.a")

# Streams are not played in the browser (audio/ builds without them there).
add_library(PkgConfig::SNDFILE INTERFACE IMPORTED)
set_target_properties(PkgConfig::SNDFILE PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/web/audio/include")

add_library(PkgConfig::OPENGL INTERFACE IMPORTED)
set_target_properties(PkgConfig::OPENGL PROPERTIES
  INTERFACE_COMPILE_OPTIONS "SHELL:-include ${PROJECT_SOURCE_DIR}/web/glcompat/GLCompat.h"
  INTERFACE_LINK_LIBRARIES dawn_glcompat)
