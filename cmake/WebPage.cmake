# The web build's page (cmake --preset web): the game as combat-orvendal.js and
# combat-orvendal.wasm in the page's folder, beside index.html and the font that the web back
# end put there; every build prints the folder's size.
set_target_properties(combat-orvendal PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${ORVENDAL_WEB_PAGE})

add_custom_target(orvendal_page_size ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE=${ORVENDAL_WEB_PAGE} -P ${PROJECT_SOURCE_DIR}/cmake/PageSize.cmake
  DEPENDS combat-orvendal
  VERBATIM)
