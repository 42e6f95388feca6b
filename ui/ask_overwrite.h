// The File Exists prompt, dialog "#111".
#pragma once

#include "platform/types.h"
#include "resources/dialog_ids.h"  // the control ids, named in the dialog templates
#include "state/engine_user.h"

// The prompt's dialog procedure.  Its initialisation parameter is the address
// of the name buffer (kFileExistsNameSize bytes, holding the member's name);
// after Rename to the buffer holds the name typed.  Ends the dialog with the id of the button pressed.
BOOL ASKOVERWRITE(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
