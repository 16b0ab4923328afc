# The page as an installable app, beside the page in CARPET_WEB_OUT: the manifest, the icons the
# desktop build's make-icons drew (CARPET_ICON_DIR, its icons folder), offline.js, and last the
# service worker, stamped with the hashes of everything else.
set(CARPET_ICON_DIR "${CMAKE_SOURCE_DIR}/build/release/icons" CACHE PATH "make-icons' output of the desktop build")
set(web_icons icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png apple-touch-icon.png
  favicon-32.png)
foreach(icon ${web_icons})
  if(NOT EXISTS "${CARPET_ICON_DIR}/web/${icon}")
    message(FATAL_ERROR "no ${CARPET_ICON_DIR}/web/${icon}: build the desktop build's icons target first")
  endif()
endforeach()

set(app_outputs)
function(copy_into_page from to)
  add_custom_command(OUTPUT ${CARPET_WEB_OUT}/${to}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${CARPET_WEB_OUT}/${to}
    DEPENDS ${from})
  set(app_outputs ${app_outputs} ${CARPET_WEB_OUT}/${to} PARENT_SCOPE)
endfunction()
foreach(icon ${web_icons})
  copy_into_page(${CARPET_ICON_DIR}/web/${icon} icons/${icon})
endforeach()
copy_into_page(${CMAKE_SOURCE_DIR}/app/web/manifest.webmanifest manifest.webmanifest)
copy_into_page(${CMAKE_SOURCE_DIR}/app/web/offline.js offline.js)

add_custom_command(OUTPUT ${CARPET_WEB_OUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${CARPET_WEB_OUT} -DTEMPLATE=${CMAKE_SOURCE_DIR}/app/web/sw.js
    -P ${CMAKE_SOURCE_DIR}/cmake/stamp_service_worker.cmake
  DEPENDS carpet-cleaner ${app_outputs} ${CARPET_WEB_OUT}/index.html ${CARPET_WEB_OUT}/page.js
    ${CMAKE_SOURCE_DIR}/app/web/sw.js ${CMAKE_SOURCE_DIR}/cmake/stamp_service_worker.cmake
  COMMENT "Stamping the service worker with the page's files")
add_custom_target(web_app ALL DEPENDS ${CARPET_WEB_OUT}/sw.js)
