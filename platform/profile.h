// INI profiles.  A file named without a directory lives in the Windows
// directory (BRINDLEMOOR_WINDIR, else $XDG_CONFIG_HOME/brindlemoor, else
// ~/.config/brindlemoor); a name with a drive or directory is a DOS path
// (dos.h).  A missing file reads as an empty one.
//
// Section and key names compare ignoring case; blanks around names and
// values do not count, and one pair of quotes (" or ') enclosing a value is
// removed when it is read.  The first section of a name, and the first key
// of a name within it, are the ones read and written.
#pragma once

#include <string>

#include "platform/types.h"

// Copies the value (or the default; null reads as "") into buffer, cut to
// size - 1 characters; returns the number of characters copied.  With a null
// key: the section's key names, with a null section: all section names, each
// ended by a NUL with one more NUL after the last; the count excludes that
// last NUL, and a cut list returns size - 2.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* file);
// The value's leading decimal digits, an optional sign first ("12abc" = 12,
// "-5" = (UINT)-5); a value that does not start with a number reads as 0.  A
// missing key, or one with an empty value, gives the default.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                          const char* file);
// Rewrites the file in place, keeping every other section, key, comment and
// line as it was.  An existing key gets the new value (keeping its own
// spelling); a new key goes after the last non-blank line of its section; a
// new section goes at the end of the file after a blank line.  New lines
// use the file's own line ending; a new file uses CR LF.  A null value
// deletes the key, a null key the whole section; a null section does nothing
// (there is no cache to flush).  Names or values holding line breaks, a key
// holding '=' or starting with ';' or '[', and a section name holding ']'
// are refused (FALSE), so that no text can add sections or keys of its own.
// The new content replaces the file in one step (temporary file, rename).
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);
// The same on win.ini.  A key of [Extensions] that win.ini lacks reads as
// the desktop's association for that extension (desktop_associations.h),
// and as the default only when the desktop knows none either.
int GetProfileString(const char* section, const char* key, const char* defaultValue,
                     char* buffer, int size);
UINT GetProfileInt(const char* section, const char* key, int defaultValue);
BOOL WriteProfileString(const char* section, const char* key, const char* value);

// Host path of the Windows directory (created on first use), with a final '/'.
std::string WindowsDirectory();
