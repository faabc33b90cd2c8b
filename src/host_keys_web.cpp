// On a page, the browser keeps Tab, which moves the keyboard on from the canvas, and the
// function keys, which are its own (help, reload, full screen, the developer tools).
#include "host_keys.h"

#include "raylib.h"

bool host_keeps_key(int key) {
    return key == KEY_TAB || (key >= KEY_F1 && key <= KEY_F12);
}
