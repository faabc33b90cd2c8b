# Debian's hardening flags (dpkg-buildflags with hardening=+all) for every target of the
# project: stack protector, format checks, fortified functions, full RELRO, immediate binding,
# position-independent executables; build paths are mapped out of the binaries. The sanitizer
# build goes without them, its instrumentation being at odds with fortified functions, and so
# does the web build, whose WebAssembly has neither a stack to protect nor ELF sections to
# relocate. The Windows build has its own counterparts of the linker's part (below).
option(ORVENDAL_HARDENING "Build with Debian's hardening flags" ON)

if(NOT ORVENDAL_HARDENING OR ORVENDAL_SANITIZE OR EMSCRIPTEN OR
   NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

add_compile_options(
  -fstack-protector-strong -Wformat -Werror=format-security
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  # The fortified functions need the optimiser.
  $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)

if(WIN32)
  # The Windows build's counterparts: mingw-w64 keeps the stack protector's and the fortified
  # functions' checks in libssp, linked in by the flag at link time; the executable is
  # relocatable at a random address (ASLR, high entropy on 64 bits) and its data is not
  # executable (DEP).
  add_link_options(-fstack-protector-strong LINKER:--dynamicbase LINKER:--nxcompat
                   LINKER:--high-entropy-va)
  return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_link_options(LINKER:-z,relro LINKER:-z,now)
