# The browser build's libraries, built by scripts/web-libs into SWITCHBACK_WEB_DEPS (one folder per
# library and version, named in <lib>.path). They are given the target names the desktop packages have,
# so the engine's and the game's own lists stay the same for both builds.
set(SWITCHBACK_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH "scripts/web-libs output folder")

function(switchback_web_lib target lib archive)
  file(READ "${SWITCHBACK_WEB_DEPS}/${lib}.path" prefix)
  string(STRIP "${prefix}" prefix)
  if(NOT EXISTS "${prefix}/lib/${archive}")
    message(FATAL_ERROR "${prefix}/lib/${archive} is missing: run scripts/web-libs")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${prefix}/lib/${archive}")
  target_include_directories(${target} INTERFACE "${prefix}/include" ${ARGN})
endfunction()

function(switchback_web_prefix lib out)
  file(READ "${SWITCHBACK_WEB_DEPS}/${lib}.path" prefix)
  string(STRIP "${prefix}" prefix)
  set(${out} "${prefix}" PARENT_SCOPE)
endfunction()

switchback_web_prefix(sdl2 SDL2_PREFIX)
switchback_web_lib(SDL2::SDL2 sdl2 libSDL2.a "${SDL2_PREFIX}/include/SDL2")
switchback_web_lib(PkgConfig::SDL2_MIXER mixer libSDL2_mixer.a)
switchback_web_prefix(mixer MIXER_PREFIX)
target_include_directories(PkgConfig::SDL2_MIXER INTERFACE "${MIXER_PREFIX}/include/SDL2")
switchback_web_lib(freetype freetype libfreetype.a)
switchback_web_lib(PkgConfig::SDL2_TTF ttf libSDL2_ttf.a)
switchback_web_prefix(ttf TTF_PREFIX)
target_include_directories(PkgConfig::SDL2_TTF INTERFACE "${TTF_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE freetype)
switchback_web_prefix(bullet BULLET_PREFIX)
switchback_web_lib(PkgConfig::BULLET bullet libbullet.a "${BULLET_PREFIX}/include/bullet")
switchback_web_lib(SQLite::SQLite3 sqlite libsqlite3.a)
switchback_web_lib(ZLIB::ZLIB zlib libz.a)
# WebGL 2 is OpenGL ES 3.0; Emscripten's own headers and library serve it.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)

# Header-only libraries: the system's copies, without the rest of the system's include folder.
set(SWITCHBACK_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
foreach(dir glm nlohmann)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/setup installs it)")
  endif()
  file(COPY /usr/include/${dir} DESTINATION "${SWITCHBACK_HOST_HEADERS}")
endforeach()
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm INTERFACE "${SWITCHBACK_HOST_HEADERS}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${SWITCHBACK_HOST_HEADERS}")
# The browser's fetch serves the network; no libcurl.
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
