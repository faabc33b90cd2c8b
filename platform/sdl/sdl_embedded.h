// Files assembled into the executable at build time, so that nothing is read at run time.
#ifndef ORVENDAL_SDL_EMBEDDED_H
#define ORVENDAL_SDL_EMBEDDED_H

#include <cstddef>

// Lays out the bytes of the file at path (a string literal) in read-only data, between the
// symbols name_begin and name_end, and declares them.
#define ORVENDAL_EMBED_FILE(name, path)            \
    asm(".pushsection .rodata\n"                   \
        ".balign 16\n"                             \
        ".globl " #name "_begin\n" #name           \
        "_begin:\n"                                \
        ".incbin \"" path                          \
        "\"\n"                                     \
        ".globl " #name "_end\n" #name             \
        "_end:\n"                                  \
        ".popsection\n");                          \
    extern "C" const unsigned char name##_begin[]; \
    extern "C" const unsigned char name##_end[]

namespace orvendal_sdl {

struct Embedded_bytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// The bytes between the two symbols of one embedded file.
inline Embedded_bytes embedded_bytes(const unsigned char* begin, const unsigned char* end) {
    // The symbols bound one block of bytes that the assembler lays out, which cppcheck takes
    // for two unrelated arrays.
    // cppcheck-suppress comparePointers
    return {begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_EMBEDDED_H
