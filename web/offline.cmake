# The page installable and working offline: its icons, drawn at build time
# from the program's own icon, and the list of files the service worker
# keeps. Included at the end of web/CMakeLists.txt, once RELWAVES_PAGE_FILES
# holds every file of the page.
find_program(RELWAVES_RSVG_CONVERT rsvg-convert NO_CMAKE_FIND_ROOT_PATH)
if(NOT RELWAVES_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing: it draws the page's icons "
    "(Debian package librsvg2-bin; ./scripts/setup.sh installs it)")
endif()

set(RELWAVES_ICON_SOURCE ${CMAKE_SOURCE_DIR}/data/relwaves.svg)
# The icon itself is the page's favicon.
set(RELWAVES_ICON_FILES relwaves.svg)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/relwaves.svg
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${RELWAVES_ICON_SOURCE}
          ${CMAKE_CURRENT_BINARY_DIR}/relwaves.svg
  DEPENDS ${RELWAVES_ICON_SOURCE}
  VERBATIM)
# The sizes the web app manifest names; each drawn into a temporary file
# first, so that a failed drawing leaves no half-written icon behind.
foreach(size 192 512)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icon_${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${RELWAVES_RSVG_CONVERT} --width ${size} --height ${size} --format png
            --output ${icon}.part ${RELWAVES_ICON_SOURCE}
    COMMAND ${CMAKE_COMMAND} -E rename ${icon}.part ${icon}
    DEPENDS ${RELWAVES_ICON_SOURCE}
    VERBATIM)
  list(APPEND RELWAVES_ICON_FILES icon_${size}.png)
endforeach()

# What the service worker keeps: every file of the page but the worker
# itself, the program and the icons.
set(RELWAVES_OFFLINE_FILES ${RELWAVES_PAGE_FILES} relwaves.js ${RELWAVES_ICON_FILES})
list(REMOVE_ITEM RELWAVES_OFFLINE_FILES service_worker.js)
list(JOIN RELWAVES_OFFLINE_FILES "\",\n  \"" RELWAVES_OFFLINE_LIST)
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/offline_files.js CONTENT
"// The page's files the service worker keeps for offline use, written by
// the build from the list of files it copies (web/offline.cmake).
self.relwavesOfflineFiles = [
  \"${RELWAVES_OFFLINE_LIST}\"
];
")

list(TRANSFORM RELWAVES_ICON_FILES PREPEND ${CMAKE_CURRENT_BINARY_DIR}/
  OUTPUT_VARIABLE RELWAVES_ICON_OUTPUTS)
add_custom_target(relwaves_icons DEPENDS ${RELWAVES_ICON_OUTPUTS})
add_dependencies(relwaves_web relwaves_icons)
