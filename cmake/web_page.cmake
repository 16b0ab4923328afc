# The page of the browser build: carpet-cleaner.js/.wasm/.data beside index.html and page.js in
# CARPET_WEB_OUT (build/web). Everything the page loads comes from that folder.
set(CARPET_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where make web puts the page")

add_executable(carpet-cleaner ${CMAKE_SOURCE_DIR}/app/web/web_main.cpp ${CMAKE_SOURCE_DIR}/app/options.cpp
  ${CMAKE_SOURCE_DIR}/app/platform_setup.cpp)
target_link_libraries(carpet-cleaner PRIVATE game engine_ui engine_headless engine_sdl engine_web CLI11::CLI11
  SQLiteCpp nlohmann_json::nlohmann_json)
set_target_properties(carpet-cleaner PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CARPET_WEB_OUT}")

# The content files and the font the game reads, packaged into carpet-cleaner.data at the paths
# it reads them from.
file(GLOB content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json)
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# SHELL: keeps each option with its file: CMake would fold the repeated --preload-file words.
set(packaged "SHELL:--preload-file ${font}@${font}")
foreach(f ${content_files})
  get_filename_component(name ${f} NAME)
  list(APPEND packaged "SHELL:--preload-file ${f}@/app/content/${name}")
endforeach()
set_property(TARGET carpet-cleaner APPEND PROPERTY LINK_DEPENDS ${content_files}
  ${CMAKE_SOURCE_DIR}/engine/platform/web/sdl_needs.js)

target_link_options(carpet-cleaner PRIVATE
  ${packaged}
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/engine/platform/web/sdl_needs.js"
  # page.js reads the save folder in first (a run dependency), then main runs.
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,ccall,addRunDependency,removeRunDependency)

foreach(page_file index.html page.js)
  configure_file(${CMAKE_SOURCE_DIR}/app/web/${page_file} ${CARPET_WEB_OUT}/${page_file} COPYONLY)
endforeach()
