// The Run File dialog, "#5005": which member to run.  It offers what
// RunFileChoice asks for (the selected entries of the Member Files lists, or
// every member of the current archive), sorted, and returns the name chosen
// in RunFileChoice->chosen ("" for Cancel, Esc, Close, or Run with nothing
// selected).
#pragma once

#include "platform/types.h"

inline constexpr int kRunFileList = 102;
inline constexpr int kRunFileRun = 180;

BOOL RUNFILE(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
