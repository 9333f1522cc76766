# The web app: the game as glimmerpop.js + .wasm + .data (the game data and its fonts, cut to
# the characters the game uses), the page, its manifest, icons and service worker in build/web/site;
# and glimmerpop-node.js, the same program for node with the host's files (headless runs, tests).
set(GP_SITE "${CMAKE_BINARY_DIR}/site")
file(MAKE_DIRECTORY "${GP_SITE}")

# The heap starts at 32 MB and may grow to 128 MB, a phone browser's budget for the page.
set(GP_WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sMAXIMUM_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library_glimmerpop.js")

# The fonts the game opens, cut to the characters its texts use.
set(GP_WEB_FONTS "${CMAKE_BINARY_DIR}/web-fonts")
add_custom_command(OUTPUT "${GP_WEB_FONTS}/DejaVuSans.ttf" "${GP_WEB_FONTS}/DejaVuSans-Bold.ttf"
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/web-fonts.sh" "${CMAKE_SOURCE_DIR}" "${GP_WEB_FONTS}"
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web-fonts.sh"
  COMMENT "Cutting the fonts to the characters the game uses")
add_custom_target(gp_web_fonts DEPENDS "${GP_WEB_FONTS}/DejaVuSans.ttf")

set_target_properties(glimmerpop PROPERTIES OUTPUT_NAME glimmerpop SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${GP_SITE}")
add_dependencies(glimmerpop gp_web_fonts)
target_link_options(glimmerpop PRIVATE ${GP_WEB_COMMON_LINK} -sENVIRONMENT=web -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_gp_web_visibility,_gp_web_back" "-sEXPORTED_RUNTIME_METHODS=callMain,FS,IDBFS,ENV"
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data" "SHELL:--preload-file ${GP_WEB_FONTS}@/fonts")

add_executable(glimmerpop_node app/main.cpp app/DataPaths.cpp)
target_link_libraries(glimmerpop_node PRIVATE gp_game)
target_compile_definitions(glimmerpop_node PRIVATE GP_INSTALL_DATA_RELATIVE="../share/glimmerpop"
  GP_INSTALL_DATA_DIR="/usr/share/glimmerpop")
set_target_properties(glimmerpop_node PROPERTIES OUTPUT_NAME glimmerpop-node SUFFIX ".js")
target_link_options(glimmerpop_node PRIVATE ${GP_WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# The page around the program.
foreach(f index.html shell.js manifest.webmanifest)
  configure_file("${CMAKE_SOURCE_DIR}/web/${f}" "${GP_SITE}/${f}" COPYONLY)
endforeach()

# The app icons, drawn by the game's own art code (run under node).
add_executable(gp_icon_tool_node app/IconTool.cpp)
target_link_libraries(gp_icon_tool_node PRIVATE gp_game)
set_target_properties(gp_icon_tool_node PROPERTIES OUTPUT_NAME gp-icon-tool SUFFIX ".js")
target_link_options(gp_icon_tool_node PRIVATE ${GP_WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
add_custom_command(OUTPUT "${GP_SITE}/icons/192x192/apps/icon.png"
  COMMAND node --no-experimental-fetch "${CMAKE_BINARY_DIR}/gp-icon-tool.js" "${GP_SITE}/icons" icon 192 512
  DEPENDS gp_icon_tool_node COMMENT "Drawing the app icons")
add_custom_target(gp_web_icons ALL DEPENDS "${GP_SITE}/icons/192x192/apps/icon.png")

# The service worker names its cache after the build, so a new build replaces what phones keep.
add_custom_command(TARGET glimmerpop POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${GP_SITE} -DSOURCE=${CMAKE_SOURCE_DIR}/web/sw.js -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  COMMENT "Writing the service worker")

# The stored forms of the web build against the desktop's (run under node by scripts/web-test.sh).
add_executable(gp_web_selftest tests/web/SelfTest.cpp)
target_link_libraries(gp_web_selftest PRIVATE gp_game)
target_include_directories(gp_web_selftest PRIVATE ${CMAKE_SOURCE_DIR}/tests)
set_target_properties(gp_web_selftest PROPERTIES OUTPUT_NAME gp-web-selftest SUFFIX ".js")
target_link_options(gp_web_selftest PRIVATE ${GP_WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
