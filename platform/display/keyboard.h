// The keyboard as the model receives it.  Characters come from one source:
// SDL's text input events, which already hold what the layout, Shift, AltGr
// and dead keys made of the keys pressed.  Key-down events carry only the
// keys that are no characters (Enter, Tab, Esc, arrows, Backspace, Delete,
// Home, End, page keys), plus every key pressed with Alt (mnemonics, Alt+F4,
// Alt+Space).  So Shift+5 types one '%', AltGr+Q on a German layout one '@'
// and a dead acute followed by e one 'é'.
//
// Two exceptions keep the dialogs' keyboard interface: the space bar is a key
// (buttons and list boxes act on its key-down, whose translation also types
// the space), so its text is not used; and with Ctrl or the left Alt held
// no text is typed (SDL reports the letter as text there too).  The right
// Alt is AltGr on the layouts that have one: it counts as Alt only for a key
// that produces no text.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/window.h"

struct KeyMessage {
    UINT message = 0;  // WM_KEYDOWN or WM_SYSKEYDOWN; 0 = nothing to post
    UINT key = 0;      // the virtual key
};

// The message for a key-down.  `textFollows`: SDL queued a text event right
// after this key (the key typed a character).
KeyMessage KeyDownMessage(SDL_Keycode key, Uint16 modifiers, bool textFollows);

// The characters of a text event as the model takes them, in UTF-8 like
// every text inside the program (posted as WM_CHAR a byte at a time):
// control characters are dropped, as is the whole text with Ctrl or the
// left Alt held.
std::string TextCharacters(const char* typed, Uint16 modifiers);

// SDL key codes to the model's virtual keys; 0 for keys the model has no use for.
UINT VirtualKey(SDL_Keycode key);
