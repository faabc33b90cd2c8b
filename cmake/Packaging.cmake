# The Debian package, made by CPack from a Release build:
#   cmake --preset package && cmake --build --preset package && cpack --preset package
# or, in any Release build folder, cpack -G DEB. The package puts the executable where Debian
# puts games, /usr/games; cmake --install keeps it in bin/ of the prefix it is given.
install(TARGETS combat-orvendal RUNTIME DESTINATION games
        COMPONENT debian_executable EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME combat-orvendal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Combat Orvendal developers")
set(CPACK_PACKAGE_CONTACT "The Combat Orvendal developers <developers@orvendal.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "turn-based fantasy combat game with spells typed on the arrow keys")
set(CPACK_PACKAGE_DESCRIPTION [[
Your mage, Odric le dieu, faces the enemies of Orvendal in a small window.
Turns come from a speed countdown; on yours, cast a spell by typing its
combination with the arrow keys, read your spell book, pass or try to
escape. Coloured bars follow each fighter's health, shield, speed and mana.
The combat's messages and the spell book are printed in the terminal the
game was started from.]])

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Everything but the executable for a user's prefix, and the one for /usr/games.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian_executable;/")

# A package names the libraries it needs from the Debian packages that hold them. A raylib that
# no Debian package installed cannot be named: the package would install without it and not
# start, with a run path into this machine's folders. cpack stops, saying so; the build and
# cmake --install are not concerned.
if(ORVENDAL_USE_RAYLIB)
  set(_raylib_owned OFF)
  find_program(ORVENDAL_DPKG_QUERY dpkg-query)
  if(ORVENDAL_DPKG_QUERY)
    file(REAL_PATH "${ORVENDAL_RAYLIB_LIBRARY}" _raylib_real)
    foreach(path IN ITEMS "${ORVENDAL_RAYLIB_LIBRARY}" "${_raylib_real}")
      execute_process(COMMAND ${ORVENDAL_DPKG_QUERY} -S "${path}"
                      RESULT_VARIABLE _not_owned OUTPUT_QUIET ERROR_QUIET)
      if(_not_owned EQUAL 0)
        set(_raylib_owned ON)
      endif()
    endforeach()
  endif()
  if(NOT _raylib_owned)
    set(ORVENDAL_PACKAGE_REFUSED ON)
    set(_refusal "${PROJECT_BINARY_DIR}/CPackRefusal.cmake")
    string(CONCAT _why
      "combat-orvendal: no Debian package can be made from this build: it uses the raylib at "
      "${ORVENDAL_RAYLIB_LIBRARY}, which no Debian package installed, so the package could not "
      "name it as a dependency and would not start on another machine. Build the package on "
      "our SDL2 back end (cmake --preset package), or on a raylib installed from a Debian "
      "package.")
    file(WRITE "${_refusal}" "message(FATAL_ERROR [==[${_why}]==])\n")
    set(CPACK_PROJECT_CONFIG_FILE "${_refusal}")
  endif()
endif()

include(CPack)

