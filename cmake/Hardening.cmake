# Debian's hardening flags (dpkg-buildflags with hardening=+all) for every target of the
# project: stack protector, format checks, fortified functions, full RELRO, immediate binding,
# position-independent executables; build paths are mapped out of the binaries. The sanitizer
# build goes without them, its instrumentation being at odds with fortified functions, and so
# does the web build, whose WebAssembly has neither a stack to protect nor ELF sections to
# relocate.
option(ORVENDAL_HARDENING "Build with Debian's hardening flags" ON)

if(NOT ORVENDAL_HARDENING OR ORVENDAL_SANITIZE OR EMSCRIPTEN OR
   NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(
  -fstack-protector-strong -Wformat -Werror=format-security
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  # The fortified functions need the optimiser.
  $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
