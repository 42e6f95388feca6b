// INI profiles.  A file named without a directory lives in the Windows
// directory (BRINDLEMOOR_WINDIR, else $XDG_CONFIG_HOME/brindlemoor, else
// ~/.config/brindlemoor); a missing file reads as an empty one.
#pragma once

#include <string>

#include "platform/types.h"

// Copies the value (or the default) into buffer, cut to size - 1 characters;
// returns the number of characters copied.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* file);
// The value's leading decimal digits (an optional sign first), or the default.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                          const char* file);
// Rewrites the file in place, keeping every other section, key and comment.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);
// The same on win.ini.
int GetProfileString(const char* section, const char* key, const char* defaultValue,
                     char* buffer, int size);

// Host path of the Windows directory (created on first use), with a final '/'.
std::string WindowsDirectory();

// The same on win.ini.
UINT GetProfileInt(const char* section, const char* key, int defaultValue);
BOOL WriteProfileString(const char* section, const char* key, const char* value);
