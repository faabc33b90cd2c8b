# Prints the size of the Windows zip: cmake -DFILE=ZIP -P cmake/ZipSize.cmake
file(SIZE "${FILE}" size)
math(EXPR kilobytes "(${size} + 512) / 1024")
message(STATUS "Windows zip: ${FILE}, ${size} bytes (${kilobytes} KiB)")
