// On the desktop the window has every key: none is kept from the game.
#include "host_keys.h"

bool host_keeps_key(int /*key*/) {
    return false;
}
