// The graphical display: the window model shown in a desktop window with
// SDL, input from mouse and keyboard posted into the model's queue.
#pragma once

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

// A message box drawn over the model in a screenshot, as the display shows
// one while it waits for an answer.
struct ScreenBox {
    const char* text;
    const char* caption;
    unsigned style;
};

// Paints the model as the display would show it into a bitmap file
// (screenshots), with a message box over it when one is given.  Works
// without an open display; false when the fonts or the file cannot be had.
bool SaveScreenBitmap(const char* path, const ScreenBox* box = nullptr);
