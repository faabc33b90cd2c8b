# The Windows build's tests run under Debian's wine (the emulator of cmake/WindowsToolchain.cmake),
# with no display, in a wine prefix of the build's own, made when the first of them starts
# (run_on_wine.sh, make_prefix.sh). Included by tests/CMakeLists.txt in a Windows build, before
# the folders of tests.
if(NOT ORVENDAL_WINE)
  message(FATAL_ERROR "The Windows build's tests run under wine, which is not installed "
                      "(scripts/setup --windows installs it), or configure the windows preset, "
                      "which builds no test")
endif()

# googletest, built for Windows from the source that Debian's googletest package installs.
set(ORVENDAL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "The googletest source that the Windows build's tests are built with")
if(NOT EXISTS ${ORVENDAL_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No googletest source at ${ORVENDAL_GOOGLETEST_SOURCE}: install Debian's "
                      "googletest (scripts/setup --windows)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ORVENDAL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# googletest 1.12 and later name their targets as find_package(GTest) does.
if(NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()

set(ORVENDAL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(ORVENDAL_RUN_ON_WINE ${CMAKE_CURRENT_LIST_DIR}/run_on_wine.sh)

# A launcher, at out, that runs the target's program under wine with the arguments it is given
# (run_on_wine.sh): for the scripts of tests that start a program.
function(orvendal_wine_launcher target out)
  set(launcher ${CMAKE_CURRENT_BINARY_DIR}/${target}-on-wine)
  file(GENERATE OUTPUT ${launcher}
       CONTENT "#!/bin/sh\nexec bash ${ORVENDAL_RUN_ON_WINE} ${ORVENDAL_WINE_PREFIX} $<TARGET_FILE:${target}> \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  set(${out} ${launcher} PARENT_SCOPE)
endfunction()

# Each start of a program under wine costs most of a second: a test program is one test, named
# after it, which runs all its tests in one process, in the stead of googletest's one test each
# (the folders' CMakeLists.txt call gtest_discover_tests as in every other build).
function(gtest_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 discover "" "" "PROPERTIES")
  add_test(NAME ${target}
           COMMAND bash ${ORVENDAL_RUN_ON_WINE} ${ORVENDAL_WINE_PREFIX} $<TARGET_FILE:${target}>)
  # A whole program gets the time its tests had, several times over.
  set_tests_properties(${target} PROPERTIES TIMEOUT 300 ${discover_PROPERTIES})
endfunction()
