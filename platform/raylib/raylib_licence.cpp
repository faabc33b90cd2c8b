// The licence lines of a build on the real raylib, which draws in its own default font.
#include "licence_notice.h"

const char* licence_notice() {
    return "MIT licence; the copyright file installed with the game gives it in full.\n"
           "The window's text is drawn in raylib's default font, which comes with raylib.\n";
}
