# Writes WEB_DIR/sw.js from TEMPLATE (app/web/sw.js) with the build's name and every file of the
# page beside it with its SHA-256: the list the service worker keeps, and checks, for offline
# play. The build's name is the hash of that list, so any changed file makes a new build.
#   cmake -DWEB_DIR=build/web -DTEMPLATE=app/web/sw.js -P cmake/stamp_service_worker.cmake
if(NOT IS_DIRECTORY "${WEB_DIR}" OR NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "stamp_service_worker: WEB_DIR (${WEB_DIR}) and TEMPLATE (${TEMPLATE}) are needed")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${WEB_DIR}" "${WEB_DIR}/*")
list(REMOVE_ITEM files sw.js)
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
list(SORT files)
set(entries "")
set(listing "")
foreach(file ${files})
  file(SHA256 "${WEB_DIR}/${file}" hash)
  string(APPEND entries "  { url: '${file}', sha256: '${hash}' },\n")
  string(APPEND listing "${file} ${hash}\n")
endforeach()
string(SHA256 build "${listing}")
string(SUBSTRING "${build}" 0 16 CARPET_BUILD)
set(CARPET_FILES "[\n${entries}]")
configure_file("${TEMPLATE}" "${WEB_DIR}/sw.js" @ONLY)
message(STATUS "Service worker for build ${CARPET_BUILD} keeps ${WEB_DIR}: ${files}")
