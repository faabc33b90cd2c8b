# The game's one font, DejaVu Sans, which every back end of ours embeds or ships: the SDL2 back
# end assembles it into the executable, the web back end puts it beside the page. It is the
# build machine's file, also when the build makes a page (outside the Emscripten sysroot).
find_file(ORVENDAL_FONT_FILE DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF /usr/share/fonts/dejavu
        /usr/local/share/fonts
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ORVENDAL_FONT_FILE)
  message(FATAL_ERROR "DejaVuSans.ttf was not found: install Debian's fonts-dejavu-core "
                      "(scripts/setup does) or set ORVENDAL_FONT_FILE to its path.")
endif()
message(STATUS "Combat Orvendal font: ${ORVENDAL_FONT_FILE}")
