// The display backend: what shows the window model to a person and brings
// their input back.  The headless backend (platform/headless.h) is the one in
// use when no display can be opened or BRINDLEMOOR_HEADLESS=1 is set; a
// graphical backend only has to draw what the model holds (windows, texts,
// list entries, check marks, recorded fills) and post input into the queue:
// WM_KEYDOWN / WM_CHAR / WM_SYSCHAR to the focus window (after SetModifiers),
// or a click through window_model's controls (BM_CLICK, the list-box click
// calls of the tests' driver work the same for a display).
#pragma once

#include "platform/window.h"

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    // GetMessage found the queue empty.  Wait for input and post it; return
    // false when no further input can come (the program then ends through
    // the idle handler).  `active` is the active top-level window, or null.
    virtual bool WaitForInput(HWND active) = 0;

    // A modal dialog's loop found the queue empty.  Give the dialog its next
    // answer (post or send something that acts on it) and return true, or
    // return false when no further answer can come.  The loop then gives the
    // template's end-of-input answer, and ends the dialog by force if even
    // that does not end it.
    virtual bool AnswerModal(HWND dialog) = 0;

    // A message box.  Returns the button pressed.
    virtual int MessageBox(HWND owner, const char* text, const char* caption, UINT style) = 0;

    // A window's text changed, or the window was created, shown or destroyed.
    virtual void WindowChanged(HWND /*window*/) {}
    virtual void WindowDestroyed(HWND /*window*/) {}

    // The help text asked for with WinHelp (HELP_INDEX); empty text = close it.
    virtual void ShowHelp(const char* text) = 0;

    // PeekMessage is about to look at the queue: a display takes the input
    // that is waiting (without waiting for more) and posts it, so that work
    // that yields with PeekMessage stays answerable.
    virtual void PollInput() {}
};

// The backend in use (the headless one unless another was installed).
DisplayBackend& Backend();
// Installs a backend (null restores the headless one).  Not owned.
void SetBackend(DisplayBackend* backend);
