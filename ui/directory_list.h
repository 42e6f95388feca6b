// Filling a directory list box: the subdirectories of a path and the drives.
#pragma once

#include "platform/types.h"

// Lists the subdirectories of directory (a path ending in '\' or ':') and
// every drive in the list box.  When the directory cannot be entered the list
// holds the drives alone, so that the user can still move elsewhere.
void FillDirectoryList(HWND dialog, int listId, const char* directory);
