// The window procedures of the built-in control classes, and the list-box
// operations that input (a display, the headless answers, the test driver)
// performs on a list.
#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A click on entry `index` (Ctrl/Shift as for an extended-selection list),
// notifying the parent as a mouse click would; a double click is a click
// followed by the double-click notification.
void ListBoxClickItem(HWND list, int index, bool control, bool shift);
void ListBoxDoubleClickItem(HWND list, int index);

// The tab stops a list was given (dialog units).
std::vector<int> ListBoxTabStops(HWND list);

// Adds the entries of a directory listing (LB_DIR); returns the index of the
// last entry added, or LB_ERR.
LRESULT ListDirectory(HWND list, UINT attributes, const char* pattern);
