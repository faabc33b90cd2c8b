# Chooses the game's speech (src/speech.h), one source file per system, and adds it to
# orvendal_game:
#   desktop : speech-dispatcher through libspeechd (speech_speechd.cpp), and the screen reader
#             check on the session bus through libdbus (screen_reader_dbus.cpp)
#   web     : the page's live region (speech_web.cpp), in an Emscripten build
#   none    : silent (speech_none.cpp), for Windows and where libspeechd or libdbus is missing
# ORVENDAL_SPEECH=auto takes the desktop form where its libraries are found; speech-dispatcher
# requires it; none gives the silent form. Sets ORVENDAL_SPEECH_FORM to desktop, web or none.
set(ORVENDAL_SPEECH "auto" CACHE STRING "The game's speech: auto, speech-dispatcher or none")
set_property(CACHE ORVENDAL_SPEECH PROPERTY STRINGS auto speech-dispatcher none)
if(NOT ORVENDAL_SPEECH MATCHES "^(auto|speech-dispatcher|none)$")
  message(FATAL_ERROR "ORVENDAL_SPEECH must be auto, speech-dispatcher or none, not '${ORVENDAL_SPEECH}'")
endif()

set(ORVENDAL_SPEECH_FORM none)
if(EMSCRIPTEN)
  set(ORVENDAL_SPEECH_FORM web)
elseif(NOT WIN32 AND NOT ORVENDAL_SPEECH STREQUAL "none")
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(ORVENDAL_SPEECHD QUIET IMPORTED_TARGET GLOBAL speech-dispatcher)
    pkg_check_modules(ORVENDAL_DBUS QUIET IMPORTED_TARGET GLOBAL dbus-1)
  endif()
  if(ORVENDAL_SPEECHD_FOUND AND ORVENDAL_DBUS_FOUND)
    set(ORVENDAL_SPEECH_FORM desktop)
  elseif(ORVENDAL_SPEECH STREQUAL "speech-dispatcher")
    message(FATAL_ERROR "ORVENDAL_SPEECH=speech-dispatcher needs libspeechd and libdbus-1 "
                        "(pkg-config speech-dispatcher and dbus-1; on Debian libspeechd-dev and "
                        "libdbus-1-dev, which scripts/setup installs)")
  endif()
endif()

target_sources(orvendal_game PRIVATE src/speech_queue.cpp)
if(ORVENDAL_SPEECH_FORM STREQUAL "desktop")
  find_package(Threads REQUIRED)
  target_sources(orvendal_game PRIVATE src/speech_speechd.cpp src/screen_reader_dbus.cpp)
  target_link_libraries(orvendal_game PRIVATE PkgConfig::ORVENDAL_SPEECHD PkgConfig::ORVENDAL_DBUS
                                              Threads::Threads)
  message(STATUS "Combat Orvendal speech: speech-dispatcher ${ORVENDAL_SPEECHD_VERSION}, "
                 "the screen reader asked on the session bus")
elseif(ORVENDAL_SPEECH_FORM STREQUAL "web")
  target_sources(orvendal_game PRIVATE src/speech_web.cpp)
  message(STATUS "Combat Orvendal speech: the page's live region")
else()
  target_sources(orvendal_game PRIVATE src/speech_none.cpp)
  if(WIN32 OR ORVENDAL_SPEECH STREQUAL "none")
    message(STATUS "Combat Orvendal speech: none")
  else()
    message(STATUS "Combat Orvendal speech: none (libspeechd or libdbus-1 was not found)")
  endif()
endif()
