# Chooses the window back end.
#   auto   : a system raylib >= 5.5 when one is found, otherwise our SDL2 back end; the web
#            back end in an Emscripten build
#   raylib : a system raylib >= 5.5, or a configure error
#   sdl    : our SDL2 back end
#   web    : our web back end, on a page's canvas (an Emscripten build: the web preset)
# Defines the interface target orvendal_api (the raylib header the game compiles against)
# and ORVENDAL_USE_RAYLIB; platform/ then defines orvendal_backend.
#
# A raylib is used only when the raylib.h the game will compile against declares 5.5 or newer
# and the library linked lies in the same installation as that header, whatever its package
# files say: the first raylib found (CMake package, else pkg-config) decides, and one that fails
# is named with what was found ("raylib 5.0 at PATH, 5.5 or newer is needed").

set(_allowed auto raylib sdl web)
if(NOT ORVENDAL_BACKEND IN_LIST _allowed)
  message(FATAL_ERROR "ORVENDAL_BACKEND must be auto, raylib, sdl or web, not '${ORVENDAL_BACKEND}'")
endif()
# An Emscripten build has the web back end alone; the web back end needs Emscripten.
if(EMSCRIPTEN)
  if(ORVENDAL_BACKEND STREQUAL "auto")
    set(ORVENDAL_BACKEND web)
  elseif(NOT ORVENDAL_BACKEND STREQUAL "web")
    message(FATAL_ERROR "ORVENDAL_BACKEND=${ORVENDAL_BACKEND}: an Emscripten build has only the "
                        "web back end (ORVENDAL_BACKEND=web or auto)")
  endif()
elseif(ORVENDAL_BACKEND STREQUAL "web")
  message(FATAL_ERROR "ORVENDAL_BACKEND=web builds with Emscripten: cmake --preset web")
endif()

set(ORVENDAL_RAYLIB_MAJOR_NEEDED 5)
set(ORVENDAL_RAYLIB_MINOR_NEEDED 5)
set(ORVENDAL_RAYLIB_NEEDED "${ORVENDAL_RAYLIB_MAJOR_NEEDED}.${ORVENDAL_RAYLIB_MINOR_NEEDED}")

# The version that the raylib.h in one of the include dirs declares, and that header's path;
# the version is empty when the header has no version macros, the path when there is no header.
function(orvendal_raylib_header include_dirs out_header out_version)
  set(header "")
  foreach(dir ${include_dirs})
    if(EXISTS "${dir}/raylib.h")
      set(header "${dir}/raylib.h")
      break()
    endif()
  endforeach()
  set(version "")
  if(header)
    file(STRINGS "${header}" major REGEX "^#define[ \t]+RAYLIB_VERSION_MAJOR[ \t]+[0-9]+")
    file(STRINGS "${header}" minor REGEX "^#define[ \t]+RAYLIB_VERSION_MINOR[ \t]+[0-9]+")
    if(major MATCHES "([0-9]+)[ \t]*$")
      set(major_number ${CMAKE_MATCH_1})
      if(minor MATCHES "([0-9]+)[ \t]*$")
        set(version "${major_number}.${CMAKE_MATCH_1}")
      endif()
    endif()
  endif()
  set(${out_header} "${header}" PARENT_SCOPE)
  set(${out_version} "${version}" PARENT_SCOPE)
endfunction()

# The first file of a list of libraries to link that is a raylib library, or empty.
function(orvendal_first_raylib_file links out_library)
  set(library "")
  foreach(link ${links})
    if(IS_ABSOLUTE "${link}" AND link MATCHES "/(lib)?raylib[^/]*$")
      set(library "${link}")
      break()
    endif()
  endforeach()
  set(${out_library} "${library}" PARENT_SCOPE)
endfunction()

# The library file an imported raylib target links, or empty when it names none.
function(orvendal_raylib_library target out_library)
  set(library "")
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(library ${target} LOCATION)
  endif()
  if(NOT library)
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    orvendal_first_raylib_file("${links}" library)
  endif()
  set(${out_library} "${library}" PARENT_SCOPE)
endfunction()

# Whether a raylib can be used: sets out_reason to why not, empty when it can. The header's
# install is the folder above its include folder; the library must lie under it.
function(orvendal_judge_raylib header version library out_reason)
  set(reason "")
  set(needed ${ORVENDAL_RAYLIB_NEEDED})
  if(NOT header)
    set(reason "raylib without a raylib.h in its include folders, ${needed} or newer is needed")
  elseif(NOT version)
    set(reason "raylib of no declared version at ${header}, ${needed} or newer is needed")
  elseif(version VERSION_LESS needed)
    set(reason "raylib ${version} at ${header}, ${needed} or newer is needed")
  elseif(NOT library)
    set(reason "raylib ${version} at ${header} names no library file to link")
  else()
    get_filename_component(install "${header}" DIRECTORY)
    get_filename_component(install "${install}" DIRECTORY)
    file(REAL_PATH "${library}" real_library)
    file(REAL_PATH "${install}" real_install)
    string(FIND "${real_library}" "${real_install}/" at)
    if(NOT at EQUAL 0)
      set(reason "raylib ${version} at ${header} would link ${library}, from another install")
    endif()
  endif()
  set(${out_reason} "${reason}" PARENT_SCOPE)
endfunction()

# The compiler, given the include folders, sees a raylib.h of the version needed.
function(orvendal_compiler_sees_raylib include_dirs out_ok)
  set(source "${CMAKE_BINARY_DIR}/CMakeFiles/orvendal_raylib_version.c")
  file(WRITE "${source}"
    "#include <raylib.h>\n"
    "#if !defined(RAYLIB_VERSION_MAJOR) || !defined(RAYLIB_VERSION_MINOR) || "
    "RAYLIB_VERSION_MAJOR < ${ORVENDAL_RAYLIB_MAJOR_NEEDED} || "
    "(RAYLIB_VERSION_MAJOR == ${ORVENDAL_RAYLIB_MAJOR_NEEDED} && "
    "RAYLIB_VERSION_MINOR < ${ORVENDAL_RAYLIB_MINOR_NEEDED})\n"
    "#error \"raylib too old\"\n"
    "#endif\n"
    "int main(void) { return 0; }\n")
  try_compile(ok "${CMAKE_BINARY_DIR}/CMakeFiles/orvendal_raylib_version"
              SOURCES "${source}"
              CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${include_dirs}")
  set(${out_ok} ${ok} PARENT_SCOPE)
endfunction()

set(ORVENDAL_USE_RAYLIB OFF)
set(ORVENDAL_RAYLIB_TARGET "")
set(ORVENDAL_RAYLIB_VERSION "")
set(_raylib_refused "")
if(NOT ORVENDAL_BACKEND MATCHES "^(sdl|web)$")
  # Any version: the header, not the package's version file, says which it is.
  find_package(raylib QUIET CONFIG)
  set(_candidate "")
  if(raylib_FOUND AND TARGET raylib)
    set(_candidate raylib)
    get_target_property(_include_dirs raylib INTERFACE_INCLUDE_DIRECTORIES)
    orvendal_raylib_library(raylib _library)
  else()
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
      pkg_check_modules(ORVENDAL_PC_RAYLIB QUIET IMPORTED_TARGET raylib)
      if(ORVENDAL_PC_RAYLIB_FOUND)
        set(_candidate PkgConfig::ORVENDAL_PC_RAYLIB)
        # pkg-config leaves out the system's include folder; the module's includedir says it.
        set(_include_dirs ${ORVENDAL_PC_RAYLIB_INCLUDE_DIRS} ${ORVENDAL_PC_RAYLIB_INCLUDEDIR})
        orvendal_first_raylib_file("${ORVENDAL_PC_RAYLIB_LINK_LIBRARIES}" _library)
      endif()
    endif()
  endif()

  if(_candidate)
    orvendal_raylib_header("${_include_dirs}" _header _version)
    orvendal_judge_raylib("${_header}" "${_version}" "${_library}" _raylib_refused)
    if(NOT _raylib_refused)
      orvendal_compiler_sees_raylib("${_include_dirs}" _sees)
      if(NOT _sees)
        string(CONCAT _raylib_refused "raylib ${_version} at ${_header}, but the compiler finds "
                      "an older raylib.h first; ${ORVENDAL_RAYLIB_NEEDED} or newer is needed")
      endif()
    endif()
    if(NOT _raylib_refused)
      set(ORVENDAL_USE_RAYLIB ON)
      set(ORVENDAL_RAYLIB_TARGET ${_candidate})
      set(ORVENDAL_RAYLIB_VERSION ${_version})
      set(ORVENDAL_RAYLIB_HEADER ${_header})
    endif()
  endif()

  if(ORVENDAL_BACKEND STREQUAL "raylib" AND NOT ORVENDAL_USE_RAYLIB)
    if(_raylib_refused)
      set(_found "${_raylib_refused}")
    else()
      set(_found "no raylib was found (neither its CMake package 'raylib' nor pkg-config 'raylib')")
    endif()
    message(FATAL_ERROR
      "ORVENDAL_BACKEND=raylib: ${_found}. Install raylib >= ${ORVENDAL_RAYLIB_NEEDED}, point "
      "CMAKE_PREFIX_PATH at it (ahead of any older one), or configure with -DORVENDAL_BACKEND=sdl "
      "(or auto) to use the SDL2 back end.")
  endif()
endif()

add_library(orvendal_api INTERFACE)
if(ORVENDAL_USE_RAYLIB)
  target_include_directories(orvendal_api INTERFACE
    $<TARGET_PROPERTY:${ORVENDAL_RAYLIB_TARGET},INTERFACE_INCLUDE_DIRECTORIES>)
  # An installed game keeps the run path to a raylib outside the system's library folders:
  # the library's own folder, named, since CMake's link-path rule leaves out one that lies in
  # the project's tree (a raylib built into build/, as the tests do).
  get_filename_component(ORVENDAL_RAYLIB_LIBRARY_DIR "${_library}" DIRECTORY)
  file(REAL_PATH "${ORVENDAL_RAYLIB_LIBRARY_DIR}" ORVENDAL_RAYLIB_LIBRARY_DIR)
  set(ORVENDAL_RAYLIB_LIBRARY "${_library}")
  if(NOT ORVENDAL_RAYLIB_LIBRARY_DIR IN_LIST CMAKE_C_IMPLICIT_LINK_DIRECTORIES)
    list(APPEND CMAKE_INSTALL_RPATH "${ORVENDAL_RAYLIB_LIBRARY_DIR}")
  endif()
  set(CMAKE_INSTALL_RPATH_USE_LINK_PATH ON)
  message(STATUS "Combat Orvendal back end: raylib ${ORVENDAL_RAYLIB_VERSION} at "
                 "${ORVENDAL_RAYLIB_HEADER}")
else()
  target_include_directories(orvendal_api INTERFACE ${PROJECT_SOURCE_DIR}/platform/include)
  if(ORVENDAL_BACKEND STREQUAL "web")
    message(STATUS "Combat Orvendal back end: our web back end, on a page's canvas")
  elseif(_raylib_refused)
    message(STATUS "Combat Orvendal back end: our SDL2 back end (${_raylib_refused})")
  else()
    message(STATUS "Combat Orvendal back end: our SDL2 back end "
                   "(no raylib ${ORVENDAL_RAYLIB_NEEDED} in use)")
  endif()
endif()
