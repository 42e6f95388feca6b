// The Run File dialog, "#5005": which member to run.  It offers what
// RunFileChoice asks for (the selected entries of the Member Files lists, or
// every member of the current archive), sorted, and returns the name chosen
// in RunFileChoice->chosen ("" for Cancel, Esc, Close, or Run with nothing
// selected).
#pragma once

#include "platform/types.h"
#include "resources/dialog_ids.h"  // the control ids, named in the dialog templates

BOOL RUNFILE(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
