// Placement of a window that has just opened: every dialog of the program
// calls it from its WM_INITDIALOG handling.
#pragma once

#include "platform/types.h"

void CenterWindow(HWND window);
