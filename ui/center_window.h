// Placement of a window that has just opened: every dialog of the program
// calls it from its WM_INITDIALOG handling.
#pragma once

#include "platform/types.h"

// Centres the window horizontally on its owner (or parent) and vertically as
// well, except the main window, whose top edge goes a quarter of the way down.
// When the result is not wholly on the screen, or the window has no owner, the
// same placement is made on the screen instead.  The size is kept.
void CenterWindow(HWND window);
