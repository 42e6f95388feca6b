// Files dropped on a window from the desktop (drag and drop).  A window that
// takes them (DragAcceptFiles) receives WM_DROPFILES with a drop handle in
// its word parameter; DragQueryFile gives the files as the program names
// them (see HostNameForProgram in platform/dos.h) and DragFinish releases
// the handle.
#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

inline constexpr UINT WM_DROPFILES = 0x0233;
using HDROP = WPARAM;

void DragAcceptFiles(HWND window, BOOL accept);
// With index 0xFFFFFFFF: the number of files.  Otherwise copies the file's
// name (cut to size - 1 characters) and returns its length; 0 for no such file.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
void DragFinish(HDROP drop);

// For a display backend: whether the window takes dropped files, and a new
// drop of host paths to post with WM_DROPFILES.
bool AcceptsDroppedFiles(HWND window);
HDROP NewDrop(const std::vector<std::string>& hostPaths);
