// The keys that the system the game runs on keeps for itself, one file per system chosen by the
// build: the game's key tables (combat.h) leave them out, so that the game neither reads them
// nor names them to the player there.
#ifndef ORVENDAL_HOST_KEYS_H
#define ORVENDAL_HOST_KEYS_H

// On a page, Tab (which moves the browser's focus on, so that the canvas is no keyboard trap)
// and F1 to F12 (the browser's own); on the desktop, none.
bool host_keeps_key(int key);

#endif  // ORVENDAL_HOST_KEYS_H
