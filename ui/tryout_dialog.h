// The Trying Out dialog, "#6006": the files extracted into the TryOut
// directory, with Run (start a program on the selected file), Kill It
// (delete the tried-out files), Move It (copy them elsewhere, then delete
// them) and Cancel (leave them).  TargetDirectory names the TryOut directory
// while it is open.
#pragma once

#include "platform/types.h"
#include "resources/dialog_ids.h"  // the control ids, named in the dialog templates

BOOL TRYOUTARCHIVE(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
