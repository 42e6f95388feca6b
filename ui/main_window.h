// The main window: modeless dialog "#2002", the program's one top-level
// window.  Eight picture buttons above a summary of the open archive; in quiet
// mode it also shows the extraction's overall percentage in its caption.
#pragma once

#include "platform/window.h"
#include "resources/dialog_ids.h"  // the control ids, named in the dialog templates

BOOL MAINDLGBOXPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
