// The licence lines of our SDL2 and web back ends, which draw in DejaVu Sans.
#include "licence_notice.h"

const char* licence_notice() {
    return "MIT licence; the copyright file installed with the game gives it in full, with\n"
           "the licence of the DejaVu Sans font that our window back end embeds.\n";
}
