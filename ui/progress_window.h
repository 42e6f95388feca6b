// The progress window, dialog "#3003": a status line, a bar and percentage
// for the member being decoded ("This File:") and for the whole run ("All
// Files:"), an Abort button and a "&Multitask Cooperatively" check box.  In
// quiet mode the minimised main window stands in for it.
#pragma once

#include "platform/types.h"
#include "resources/dialog_ids.h"  // the control ids, named in the dialog templates

// Private window messages sent to the progress window.
inline constexpr UINT MSG_SET_STATUS = 0xC156;    // wParam member %, lParam text or 0
inline constexpr UINT MSG_SET_PERCENT = 0x1040;   // wParam overall %
inline constexpr UINT MSG_SET_NEW_NAME = 0xE8CB;  // lParam the new output name

// Opens the display for one run and disables the owner (which may be null).
void OpenProgressWindow(HWND owner);
void CloseProgressWindow();

// The dialog procedure of "#3003".
BOOL STATUSWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
