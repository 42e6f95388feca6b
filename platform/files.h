// Binary file calls on DOS-style paths ("c:\dir\name.ext").
//
// Paths are translated to host paths through the drive map (dos.h).  Every
// file is opened without text translation.  Counts are limited to what a
// single segment can hold (65535 bytes), as callers of these calls expect.
#pragma once

#include "platform/types.h"

// Access modes of _lopen.
inline constexpr int READ = 0;
inline constexpr int WRITE = 1;
inline constexpr int READ_WRITE = 2;

// Origins of _llseek.
inline constexpr int SEEK_FROM_START = 0;
inline constexpr int SEEK_FROM_CURRENT = 1;
inline constexpr int SEEK_FROM_END = 2;

HFILE _lopen(const char* path, int mode);
// Creates or truncates; attribute 0 is a normal file.
HFILE _lcreat(const char* path, int attribute);
// Returns the bytes read, or (UINT)-1 on error.
UINT _lread(HFILE file, void* buffer, UINT count);
// Returns the bytes written, or (UINT)-1 on error.
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// Returns the new position, or -1 on error.
LONG _llseek(HFILE file, LONG offset, int origin);
// Returns 0 on success, HFILE_ERROR otherwise.
HFILE _lclose(HFILE file);
