// The main window: modeless dialog "#2002", created hidden at start-up.
#pragma once

#include "platform/window.h"

// Control ids start-up and exit rely on.
inline constexpr int kMainStatusLine = 122;  // status text of the main window
inline constexpr int kMainExitButton = 199;

BOOL MAINDLGBOXPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
