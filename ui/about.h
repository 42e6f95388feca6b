// The About box, dialog "#4004".
#pragma once

#include "platform/window.h"

inline constexpr const char* kVersionLine = "Brindlemoor v2.21";

BOOL ABOUTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
