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

// Opens the named archive as the dialog's OK does: it becomes the current
// archive (the one open before is closed), or no archive is open when it
// cannot be opened (the failure has been reported).  A name without ':' or
// '\\' is looked for in the current directory, then under ArchivePath.
void OpenChosenArchive(const char* name);
