# The web build: the one-battle player as a page (app/web). Emscripten, with the SDL stack that
# `scripts/setup --web` builds into the wasm prefix; none of the desktop's host libraries.
set(HG_WASM_PREFIX "${CMAKE_SOURCE_DIR}/build/wasm-prefix" CACHE PATH "SDL stack built for wasm")
if(NOT EXISTS "${HG_WASM_PREFIX}/.complete")
  message(FATAL_ERROR "no wasm prefix at ${HG_WASM_PREFIX}: run scripts/setup --web")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${HG_WASM_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${HG_WASM_PREFIX}")
# Emscripten's sysroot carries a stand-in SDL2 config that pulls in its port: name ours.
foreach(p SDL2 SDL2_image SDL2_ttf freetype pugixml)
  set(${p}_DIR "${HG_WASM_PREFIX}/lib/cmake/${p}" CACHE PATH "" FORCE)
endforeach()
set(HG_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "The page's one CJK font")

# SDL2_image's config asks for these even with its stb backend, which needs neither.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2 CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
# Debian's nlohmann config would add the host's /usr/include; the prefix holds a copy of the headers.
add_library(hg_web_json INTERFACE)
target_include_directories(hg_web_json SYSTEM INTERFACE "${HG_WASM_PREFIX}/include")
# Linked as a file: the -l form names emscripten's own port, which cannot be fetched here.
add_library(hg_web_mixer STATIC IMPORTED)
set_target_properties(hg_web_mixer PROPERTIES IMPORTED_LOCATION "${HG_WASM_PREFIX}/lib/libSDL2_mixer.a"
  INTERFACE_INCLUDE_DIRECTORIES "${HG_WASM_PREFIX}/include/SDL2")

set(HG_WEB_FLAGS -fwasm-exceptions)
# The page is built for size: its download is most of its start-up. No debug sections.
foreach(lang C CXX)
  set(CMAKE_${lang}_FLAGS_RELEASE "-Oz -g0 -DNDEBUG")
endforeach()

# The page runs start-up stage 1, the music manager, the dialog queue, effects, the battle scenes,
# fighters, results and the tap hand, and creates nothing else. The whole client is compiled, but
# its table of screens holds only the page's (src/ui/Screens.cpp), so the linker drops the rest;
# the desktop services over host libraries (credentials, downloads, unzipping) are replaced by
# refusals.
set(HG_WEB_ENGINE_DIRS base platform scene action director input render ui testing)
set(HG_WEB_ENGINE_SKIP platform/CredentialStore.cpp platform/Download.cpp platform/Unzip.cpp
  testing/FakeHttp.cpp)
set(engine_web_srcs)
foreach(d ${HG_WEB_ENGINE_DIRS})
  file(GLOB_RECURSE s CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/engine/${d}/*.cpp")
  list(APPEND engine_web_srcs ${s})
endforeach()
foreach(f ${HG_WEB_ENGINE_SKIP})
  list(REMOVE_ITEM engine_web_srcs "${CMAKE_SOURCE_DIR}/engine/${f}")
endforeach()
# The page's refusals of the services it has no use for.
list(APPEND engine_web_srcs "${CMAKE_SOURCE_DIR}/app/web/platform/Services.cpp")
add_library(engine_web STATIC ${engine_web_srcs})
target_include_directories(engine_web PUBLIC "${CMAKE_SOURCE_DIR}")
target_compile_options(engine_web PRIVATE ${HG_WARNINGS} PUBLIC ${HG_WEB_FLAGS})
target_compile_definitions(engine_web PRIVATE
  HG_RECORDED_RES_DIR="/res" HG_RECORDED_APP_NAME="${PROJECT_NAME}" HG_WEB_FONT_FILE="/fonts/ui.ttc"
  HG_DESIGN_WIDTH=${HG_DESIGN_WIDTH} HG_DESIGN_HEIGHT=${HG_DESIGN_HEIGHT})
target_link_libraries(engine_web PUBLIC hg_web_json SDL2::SDL2-static SDL2_image::SDL2_image-static
  SDL2_ttf::SDL2_ttf-static hg_web_mixer pugixml::pugixml)

file(GLOB_RECURSE game_web_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
add_library(game_web STATIC ${game_web_srcs})
target_include_directories(game_web PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_compile_options(game_web PRIVATE ${HG_WARNINGS})
target_compile_definitions(game_web PUBLIC HG_PACKAGE_CHANNEL="${PACKAGE_CHANNEL}")
target_link_libraries(game_web PUBLIC engine_web)

set(HG_WEB_OUT "${CMAKE_BINARY_DIR}/page")
add_executable(herogame app/web/main.cpp)
target_compile_options(herogame PRIVATE ${HG_WARNINGS})
target_compile_definitions(herogame PRIVATE HG_APP_NAME="${PROJECT_NAME}")
target_link_libraries(herogame PRIVATE game_web)
# The exported entry is called from the page; the host bridge is a window function.
target_link_options(herogame PRIVATE
  -fwasm-exceptions -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXPORTED_FUNCTIONS=_main,_JsEnter,_HgDumpTree,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,lengthBytesUTF8,stringToUTF8
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/app/web/audio.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=hg_audio_deps
  -Oz -g0
  "SHELL:--preload-file ${HG_WEB_FONT}@/fonts/ui.ttc")
# The data file holds only what the battle player reads: the tables of the fighters, the
# built-in battles and the catalogue, the result screens' layouts, the texts and the placeholder
# table (every picture is missing and drawn as its placeholder). The rest of res/ is the client's.
set(HG_WEB_RES data/catalogue.json data/combat_hero_type.json data/first_combat_info.json
  data/first_boss_combat_info.json layout/combatFinish text placeholders.json)
set(HG_WEB_RES_FILES)
foreach(r ${HG_WEB_RES})
  target_link_options(herogame PRIVATE "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/res/${r}@/res/${r}")
  if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/res/${r}")
    file(GLOB_RECURSE f CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/res/${r}/*")
    list(APPEND HG_WEB_RES_FILES ${f})
  else()
    list(APPEND HG_WEB_RES_FILES "${CMAKE_SOURCE_DIR}/res/${r}")
  endif()
endforeach()
set_target_properties(herogame PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${HG_WEB_OUT}")
# The packed data file is written at link time: a changed resource must relink.
set_property(TARGET herogame APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/audio.js" ${HG_WEB_RES_FILES})
# The page's host sends these compressed copies to a browser that takes them.
find_program(HG_NODE node REQUIRED)
add_custom_command(TARGET herogame POST_BUILD
  COMMAND "${HG_NODE}" "${CMAKE_SOURCE_DIR}/app/web/compress.mjs" herogame.wasm herogame.data herogame.js
  WORKING_DIRECTORY "${HG_WEB_OUT}" VERBATIM)
# The host page and its sample reports sit beside the build, copied afresh on every build.
add_custom_target(herogame_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_SOURCE_DIR}/web" "${HG_WEB_OUT}"
  DEPENDS herogame)
