# Prints the size of the web page's folder, file by file and in all:
#   cmake -DPAGE=FOLDER -P cmake/PageSize.cmake
file(GLOB files LIST_DIRECTORIES false "${PAGE}/*")
set(total 0)
foreach(file ${files})
  file(SIZE "${file}" size)
  math(EXPR total "${total} + ${size}")
  get_filename_component(name "${file}" NAME)
  message(STATUS "  ${name}: ${size} bytes")
endforeach()
math(EXPR kilobytes "(${total} + 512) / 1024")
list(LENGTH files count)
message(STATUS "Web page: ${PAGE}, ${count} files, ${total} bytes in all (${kilobytes} KiB)")
