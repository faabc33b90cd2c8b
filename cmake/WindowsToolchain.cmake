# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix): the
# compilers of its POSIX thread model, whose C++ runtime has std::thread, which the game's
# output uses on Windows. Programs built here run under wine, when it is installed, as the
# tests' emulator. Used by the windows presets and by scripts/build-raylib --windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVENDAL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVENDAL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVENDAL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVENDAL_MINGW_TRIPLET}-windres)

# Headers, libraries and packages come from the cross root and from the Windows installs that
# CMAKE_PREFIX_PATH names (the raylib that scripts/build-raylib --windows built) alone, never
# from the machine's own; programs (the build's tools) come from the machine that builds.
set(CMAKE_FIND_ROOT_PATH /usr/${ORVENDAL_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A player unzips the game and runs it: the C and C++ runtimes and the threads are linked in,
# so that the executable needs Windows' own DLLs alone.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(ORVENDAL_WINE NAMES wine)
if(ORVENDAL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVENDAL_WINE})
endif()
