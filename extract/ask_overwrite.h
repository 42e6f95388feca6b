// The File Exists prompt, dialog "#111".
#pragma once

#include "platform/types.h"

// Control ids of dialog 111.
inline constexpr int kAskYes = 103;
inline constexpr int kAskNo = 104;
inline constexpr int kAskOverwriteAll = 105;
inline constexpr int kAskAbort = 106;
inline constexpr int kAskRename = 107;
inline constexpr int kAskNameEdit = 100;
inline constexpr int kAskText = 101;

// Size of the name buffer handed to the prompt: 99 characters and a terminator.
inline constexpr int kAskNameSize = 100;

// The prompt's dialog procedure.  Its initialisation parameter is the address
// of the name buffer (holding the member's name); after Rename to the buffer
// holds the name typed.  Ends the dialog with the id of the button pressed.
BOOL ASKOVERWRITE(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
