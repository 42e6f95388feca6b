// The Open New Archive dialog "#707": browse drives and directories for
// archives of the chosen kinds and open one, optionally extracting or trying
// it out at once.
#pragma once

#include "platform/window.h"
#include "state/program_state.h"

// The Filename box's pattern is ArchivePattern, with the program's state.

BOOL CHOOSEZIPFILEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the named archive as the dialog's OK does: it becomes the current
// archive (the one open before is closed), or no archive is open when it
// cannot be opened (the failure has been reported).  A name without ':' or
// '\\' is looked for in the current directory, then under ArchivePath.
void OpenChosenArchive(const char* name);
