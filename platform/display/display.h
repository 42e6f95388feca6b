// The graphical display: the window model shown in a desktop window with
// SDL, input from mouse and keyboard posted into the model's queue.
#pragma once

// Opens the display and installs it as the backend, unless
// BRINDLEMOOR_HEADLESS=1 asks for none or no display can be opened (no
// video driver: SDL_VIDEODRIVER when set, x11 when DISPLAY is set).
// Returns whether the display is in use.
bool StartDisplay();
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
