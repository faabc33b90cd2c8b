// What the game's --version says of the licences. The font that the window draws its text with
// comes with the back end, and so do its licence and where it is written: each back end gives
// these lines, and the game prints them as they are.
#ifndef ORVENDAL_LICENCE_NOTICE_H
#define ORVENDAL_LICENCE_NOTICE_H

// The game's licence and the font's, whole lines, each ending with '\n'.
const char* licence_notice();

#endif  // ORVENDAL_LICENCE_NOTICE_H
