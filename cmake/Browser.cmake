# The browser build (configured with emcmake, see scripts/build-browser.sh): the page's game
# (quillmere.js, .wasm and .data with the content) and the command-line player for node, both
# from the same engine and game libraries as the native build.

qm_sources(BROWSER_SOURCES platform/browser)
# The window's pieces the page shares: badges and backdrops, the play watch (its log lines), the
# sound bank, the UI's letter widths.
set(BROWSER_APP_SOURCES ${CMAKE_SOURCE_DIR}/src/app/browser/main.cpp ${CMAKE_SOURCE_DIR}/src/app/browser/PageHintSearch.cpp
    ${CMAKE_SOURCE_DIR}/src/app/desktop/GameOverlay.cpp ${CMAKE_SOURCE_DIR}/src/app/desktop/PlayWatch.cpp
    ${CMAKE_SOURCE_DIR}/src/app/desktop/SoundBank.cpp ${CMAKE_SOURCE_DIR}/src/app/desktop/UiFontMetrics.cpp)
add_executable(quillmere ${BROWSER_APP_SOURCES} ${BROWSER_SOURCES} ${SHARED_DEVICE_SOURCES})
# The in-game hint runs the level solver (qm_cli) in a second instance of this module, in a worker.
target_link_libraries(quillmere PRIVATE qm_cli qm_platform_shared qm_art)
target_compile_options(quillmere PRIVATE ${QM_WARNINGS})
target_link_options(quillmere PRIVATE -lopenal -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
                    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0
                    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_qm_tower_drag,_qm_takes_touches,_qm_control_centre,_qm_hint
                    -sEXPORTED_RUNTIME_METHODS=ccall
                    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
                    # What only the level editor reads (tileset pictures, the Tiled project and its object
                    # types) stays out of the page's download; the tilesets' text stays in.
                    "SHELL:--exclude-file *.png" "SHELL:--exclude-file *.tiled-project" "SHELL:--exclude-file *.xml")
set_property(TARGET quillmere APPEND PROPERTY LINK_DEPENDS ${QM_TEXT_SOURCES})

# quillmere-cli.js under node reads the content and files straight from the disk.
# One file: node 20's fetch cannot read the .wasm beside it by path, which emscripten 3.1.6 tries first.
target_link_options(quillmere-cli PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1
                    -sEXIT_RUNTIME=1)
