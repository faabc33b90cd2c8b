# The web build's page (cmake --preset web): one folder with index.html, the game as
# combat-orvendal.js and combat-orvendal.wasm, and the font cut down to the game's characters;
# every build prints the folder's size.
set_target_properties(combat-orvendal PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${ORVENDAL_WEB_PAGE})
# The page's touch pad asks the game for its keys (web_pad.cpp).
target_sources(combat-orvendal PRIVATE ${PROJECT_SOURCE_DIR}/platform/web/web_pad.cpp)

# fontTools cuts the font: Debian's python3-fonttools, for Debian's own Python, which comes
# first; else any python3 on the PATH that has it.
find_program(ORVENDAL_PATH_PYTHON3 python3)
foreach(python /usr/bin/python3 ${ORVENDAL_PATH_PYTHON3})
  if(NOT ORVENDAL_FONTTOOLS_PYTHON AND EXISTS ${python})
    execute_process(COMMAND ${python} -c "import fontTools.subset"
                    RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
    if(no_fonttools EQUAL 0)
      set(ORVENDAL_FONTTOOLS_PYTHON ${python} CACHE FILEPATH "A Python with fontTools")
    endif()
  endif()
endforeach()
if(NOT ORVENDAL_FONTTOOLS_PYTHON)
  message(FATAL_ERROR "The web page's font is cut down with fontTools: install Debian's "
                      "python3-fonttools (scripts/setup --web does) or set "
                      "ORVENDAL_FONTTOOLS_PYTHON to a Python that has it.")
endif()

# Every text the game can draw is in its sources: the font keeps their characters.
file(GLOB ORVENDAL_TEXT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
                                                  ${PROJECT_SOURCE_DIR}/src/*.h)
set(ORVENDAL_SUBSET_FONT ${PROJECT_SOURCE_DIR}/platform/web/subset_font.py)
add_custom_command(
  OUTPUT ${ORVENDAL_WEB_PAGE}/DejaVuSans.ttf
  COMMAND ${ORVENDAL_FONTTOOLS_PYTHON} ${ORVENDAL_SUBSET_FONT} --font ${ORVENDAL_FONT_FILE}
          --output ${ORVENDAL_WEB_PAGE}/DejaVuSans.ttf ${ORVENDAL_TEXT_SOURCES}
  DEPENDS ${ORVENDAL_SUBSET_FONT} ${ORVENDAL_FONT_FILE} ${ORVENDAL_TEXT_SOURCES}
  COMMENT "Cutting DejaVu Sans down to the characters of the game's texts"
  VERBATIM)
add_custom_target(orvendal_page_font ALL DEPENDS ${ORVENDAL_WEB_PAGE}/DejaVuSans.ttf)

add_custom_target(orvendal_page_size ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE=${ORVENDAL_WEB_PAGE} -P ${PROJECT_SOURCE_DIR}/cmake/PageSize.cmake
  DEPENDS combat-orvendal orvendal_page_font
  VERBATIM)
