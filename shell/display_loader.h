// Chooses the display at start: the graphical display plugin when a display
// can be opened, the headless backend otherwise.  The plugin (and the SDL
// libraries it pulls in) is loaded only when a display is wanted, so that a
// headless run carries none of it.
#pragma once

// True when the display is in use.
bool LoadDisplay();
// Closes the display when one was loaded.
void UnloadDisplay();
