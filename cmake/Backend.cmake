# Chooses the window back end.
#   auto   : a system raylib >= 5.5 when one is found, otherwise our SDL2 back end
#   raylib : a system raylib >= 5.5, or a configure error
#   sdl    : our SDL2 back end
# Defines the interface target orvendal_api (the raylib header the game compiles against)
# and ORVENDAL_USE_RAYLIB; platform/ then defines orvendal_backend.

set(_allowed auto raylib sdl)
if(NOT ORVENDAL_BACKEND IN_LIST _allowed)
  message(FATAL_ERROR "ORVENDAL_BACKEND must be auto, raylib or sdl, not '${ORVENDAL_BACKEND}'")
endif()

set(ORVENDAL_USE_RAYLIB OFF)
set(ORVENDAL_RAYLIB_TARGET "")
if(NOT ORVENDAL_BACKEND STREQUAL "sdl")
  find_package(raylib 5.5 QUIET CONFIG)
  if(raylib_FOUND AND TARGET raylib)
    set(ORVENDAL_USE_RAYLIB ON)
    set(ORVENDAL_RAYLIB_TARGET raylib)
  else()
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
      pkg_check_modules(ORVENDAL_PC_RAYLIB QUIET IMPORTED_TARGET raylib>=5.5)
      if(ORVENDAL_PC_RAYLIB_FOUND)
        set(ORVENDAL_USE_RAYLIB ON)
        set(ORVENDAL_RAYLIB_TARGET PkgConfig::ORVENDAL_PC_RAYLIB)
      endif()
    endif()
  endif()
  if(ORVENDAL_BACKEND STREQUAL "raylib" AND NOT ORVENDAL_USE_RAYLIB)
    message(FATAL_ERROR
      "ORVENDAL_BACKEND=raylib, but no raylib 5.5 or newer was found (neither its CMake package "
      "'raylib' nor pkg-config 'raylib'). Install raylib >= 5.5, point CMAKE_PREFIX_PATH at it, "
      "or configure with -DORVENDAL_BACKEND=sdl (or auto) to use the SDL2 back end.")
  endif()
endif()

add_library(orvendal_api INTERFACE)
if(ORVENDAL_USE_RAYLIB)
  target_include_directories(orvendal_api INTERFACE
    $<TARGET_PROPERTY:${ORVENDAL_RAYLIB_TARGET},INTERFACE_INCLUDE_DIRECTORIES>)
  message(STATUS "Combat Orvendal back end: raylib ${raylib_VERSION}${ORVENDAL_PC_RAYLIB_VERSION}")
else()
  target_include_directories(orvendal_api INTERFACE ${PROJECT_SOURCE_DIR}/platform/include)
  message(STATUS "Combat Orvendal back end: our SDL2 back end (no raylib 5.5 in use)")
endif()
