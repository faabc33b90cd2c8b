// Files assembled into the executable at build time, so that nothing is read at run time.
#ifndef ORVENDAL_SDL_EMBEDDED_H
#define ORVENDAL_SDL_EMBEDDED_H

// Lays out the bytes of the file at path (a string literal) between the symbols name_begin and
// name_end, in read-only data.
#define ORVENDAL_EMBED_FILE(name, path)  \
    asm(".pushsection .rodata\n"         \
        ".balign 16\n"                   \
        ".globl " #name "_begin\n" #name \
        "_begin:\n"                      \
        ".incbin \"" path                \
        "\"\n"                           \
        ".globl " #name "_end\n" #name   \
        "_end:\n"                        \
        ".popsection\n")

#endif  // ORVENDAL_SDL_EMBEDDED_H
