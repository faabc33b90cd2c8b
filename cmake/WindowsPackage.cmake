# The Windows build's package: combat-orvendal-<version>-windows-x86_64.zip, made by every build
# (cmake --build --preset windows), holding one folder of the same name with
#   combat-orvendal.exe  stripped, with the game's icon and its version resource
#   LICENSE.txt          the game's licence, then those of what the executable carries inside it:
#                        raylib and its GLFW (zlib), the mingw-w64 threads library (Expat)
#   README.txt           how to start and play
# The text files have Windows' line ends. The build prints the zip's size; the tests of the
# Windows build look inside it (tests/system/windows).

set(ORVENDAL_WINDOWS_NAME combat-orvendal-${PROJECT_VERSION}-windows-x86_64)
set(ORVENDAL_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${ORVENDAL_WINDOWS_NAME}.zip)
set(_stage ${PROJECT_BINARY_DIR}/windows-package/${ORVENDAL_WINDOWS_NAME})
set(_windows_data ${PROJECT_SOURCE_DIR}/data/windows)

# The icon, rendered from the game's scalable one at Windows' usual sizes; the largest is kept
# as PNG inside the .ico, as Windows reads it since Vista.
find_program(ORVENDAL_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ORVENDAL_ICOTOOL icotool REQUIRED)
set(_icon_svg ${PROJECT_SOURCE_DIR}/data/icons/combat-orvendal.svg)
set(ORVENDAL_WINDOWS_ICON ${PROJECT_BINARY_DIR}/windows-icon/combat-orvendal.ico)
set(_icon_pngs "")
set(_icon_arguments "")
foreach(size 16 24 32 48 64 256)
  set(png ${PROJECT_BINARY_DIR}/windows-icon/${size}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/windows-icon
    COMMAND ${ORVENDAL_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${_icon_svg}
    DEPENDS ${_icon_svg}
    COMMENT "Rendering the ${size}x${size} icon for Windows"
    VERBATIM)
  list(APPEND _icon_pngs ${png})
  if(size EQUAL 256)
    list(APPEND _icon_arguments --raw=${png})
  else()
    list(APPEND _icon_arguments ${png})
  endif()
endforeach()
add_custom_command(
  OUTPUT ${ORVENDAL_WINDOWS_ICON}
  COMMAND ${ORVENDAL_ICOTOOL} --create --output=${ORVENDAL_WINDOWS_ICON} ${_icon_arguments}
  DEPENDS ${_icon_pngs}
  COMMENT "Making the Windows icon"
  VERBATIM)
add_custom_target(orvendal_windows_icon DEPENDS ${ORVENDAL_WINDOWS_ICON})

configure_file(${_windows_data}/combat-orvendal.rc.in ${PROJECT_BINARY_DIR}/combat-orvendal.rc
               @ONLY)
target_sources(combat-orvendal PRIVATE ${PROJECT_BINARY_DIR}/combat-orvendal.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/combat-orvendal.rc PROPERTIES
                            OBJECT_DEPENDS ${ORVENDAL_WINDOWS_ICON})
add_dependencies(combat-orvendal orvendal_windows_icon)

# The licences of what the executable carries. scripts/build-raylib --windows puts raylib's and
# GLFW's beside its install; another raylib names them with ORVENDAL_RAYLIB_LICENSES.
get_filename_component(_raylib_prefix "${ORVENDAL_RAYLIB_LIBRARY_DIR}" DIRECTORY)
set(ORVENDAL_RAYLIB_LICENSES
    "${_raylib_prefix}/share/doc/raylib/LICENSE;${_raylib_prefix}/share/doc/raylib/GLFW-LICENSE.md"
    CACHE STRING "The licences of raylib and of its GLFW, to go into the Windows zip")
set(_mingw_copyright /usr/share/doc/mingw-w64-common/copyright)
function(orvendal_read_required path what out)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "The Windows zip needs ${what}, which is not at ${path}")
  endif()
  file(READ "${path}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

orvendal_read_required(${PROJECT_SOURCE_DIR}/LICENSE "the game's licence" _game_licence)
list(GET ORVENDAL_RAYLIB_LICENSES 0 _raylib_licence_file)
list(GET ORVENDAL_RAYLIB_LICENSES 1 _glfw_licence_file)
orvendal_read_required(${_raylib_licence_file} "raylib's licence" _raylib_licence)
orvendal_read_required(${_glfw_licence_file} "GLFW's licence" _glfw_licence)
# The threads library's licence, as Debian's mingw-w64 packages state it: the Expat text,
# whose lines there begin with a space and whose empty lines are a dot.
orvendal_read_required(${_mingw_copyright} "the mingw-w64 copyright file" _mingw_text)
if(NOT _mingw_text MATCHES "\nLicense: expat\n(( [^\n]*\n)+)")
  message(FATAL_ERROR "${_mingw_copyright} has no Expat licence text")
endif()
string(REGEX REPLACE "(^|\n) \\.?" "\\1" _expat_licence "${CMAKE_MATCH_1}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
             ${_raylib_licence_file} ${_glfw_licence_file} ${_mingw_copyright})

set(_rule "================================================================================")
string(CONCAT _licences
  "Combat Orvendal\n${_rule}\n\n${_game_licence}\n\n"
  "raylib 5.5, linked into combat-orvendal.exe\n${_rule}\n\n${_raylib_licence}\n\n"
  "GLFW, part of raylib 5.5\n${_rule}\n\n${_glfw_licence}\n\n"
  "winpthreads, the mingw-w64 project's POSIX threads for Windows, linked into "
  "combat-orvendal.exe\n${_rule}\n\nCopyright 2011-2016 mingw-w64 project\n\n${_expat_licence}")
configure_file(${_windows_data}/README.txt.in ${PROJECT_BINARY_DIR}/windows-package/README.txt
               @ONLY)
file(READ ${PROJECT_BINARY_DIR}/windows-package/README.txt _readme)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_windows_data}/README.txt.in)
foreach(document licences readme)
  string(REPLACE "\r\n" "\n" _text "${_${document}}")
  string(REPLACE "\n" "\r\n" _text "${_text}")
  set(_${document}_windows "${_text}")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/windows-package/LICENSE.txt.crlf "${_licences_windows}")
file(WRITE ${PROJECT_BINARY_DIR}/windows-package/README.txt.crlf "${_readme_windows}")

find_program(ORVENDAL_MINGW_STRIP ${ORVENDAL_MINGW_TRIPLET}-strip REQUIRED)
add_custom_command(
  OUTPUT ${ORVENDAL_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}
  COMMAND ${ORVENDAL_MINGW_STRIP} -o ${_stage}/combat-orvendal.exe $<TARGET_FILE:combat-orvendal>
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/windows-package/LICENSE.txt.crlf
          ${_stage}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/windows-package/README.txt.crlf
          ${_stage}/README.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${ORVENDAL_WINDOWS_ZIP}
  # The same sources give the same bytes: every entry has the same fixed date.
  COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/windows-package
          ${CMAKE_COMMAND} -E tar cf ${ORVENDAL_WINDOWS_ZIP} --format=zip --mtime=2025-01-01
          ${ORVENDAL_WINDOWS_NAME}
  COMMAND ${CMAKE_COMMAND} -DFILE=${ORVENDAL_WINDOWS_ZIP} -P ${PROJECT_SOURCE_DIR}/cmake/ZipSize.cmake
  DEPENDS combat-orvendal ${PROJECT_BINARY_DIR}/windows-package/LICENSE.txt.crlf
          ${PROJECT_BINARY_DIR}/windows-package/README.txt.crlf
  COMMENT "Making ${ORVENDAL_WINDOWS_NAME}.zip"
  VERBATIM)
add_custom_target(orvendal_windows_zip ALL DEPENDS ${ORVENDAL_WINDOWS_ZIP})
