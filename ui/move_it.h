// The New Path dialog, "#7007": where Move It copies the tried-out files.
// It starts on the TryOut directory; a typed path or a directory-list entry
// changes the destination through ApplyPathEntry (path variables allowed,
// expanded for the current archive).
#pragma once

#include "platform/dos.h"
#include "platform/types.h"
#include "resources/dialog_ids.h"  // the control ids, named in the dialog templates

inline constexpr int kNewPathSize = kPathText;

// Runs the dialog, owned by owner.  True on OK, with the destination,
// expanded and ending in '\', in destination (kNewPathSize bytes); false on
// Cancel.  PathTarget is pointed at the dialog's destination while it is
// open and afterwards back where it was.
bool RunNewPathDialog(HWND owner, char* destination);

BOOL MOVEIT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
