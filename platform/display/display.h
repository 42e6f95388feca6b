// The graphical display: the window model shown in a desktop window with
// SDL, input from mouse and keyboard posted into the model's queue.
#pragma once

#include "platform/window.h"

// Opens the display and installs it as the backend, unless
// BRINDLEMOOR_HEADLESS=1 asks for none or no display can be opened.  The
// video driver is the one SDL_VIDEODRIVER names, else wayland in a Wayland
// session (WAYLAND_DISPLAY) and x11 with an X display (DISPLAY).  Returns
// whether the display is in use.
bool StartDisplay();
// Why the last StartDisplay opened no display, in words for the user; empty
// when it did, or when none was asked for (BRINDLEMOOR_HEADLESS=1).
const char* DisplayProblem();
// Closes the display and restores the headless backend.
void StopDisplay();

// A message box as the display shows it.
struct ScreenBox {
    const char* text;
    const char* caption;
    unsigned style;
};

// Pictures of single windows as the display shows them, magnified by
// `scale`, saved as bitmap files (screenshots): a top-level window of the
// model, a message box, the help window.  They work without an open
// display; false when the fonts or the file cannot be had.
bool SaveWindowBitmap(HWND window, const char* path, int scale);
bool SaveMessageBoxBitmap(const ScreenBox& box, const char* path, int scale);
bool SaveHelpBitmap(const char* text, const char* path, int scale);
