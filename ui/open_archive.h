// The Open New Archive dialog "#707": browse drives and directories for
// archives of the chosen kinds and open one, optionally extracting or trying
// it out at once.
#pragma once

#include "platform/window.h"

// A wildcard pattern typed into the Filename box; while not empty it takes
// the place of the four file kinds.  Survives the dialog; cleared by a click
// on any of the kinds.
extern char ArchivePattern[128];

BOOL CHOOSEZIPFILEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
