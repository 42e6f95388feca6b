// Binary file calls on DOS-style paths ("c:\dir\name.ext").
//
// Paths are translated to host paths through the drive map (dos.h), so
// nothing outside the mapped drives can be opened.  Every file is opened
// without text translation.  Counts are limited to what a single segment can
// hold (65535 bytes), as callers of these calls expect.  Positions are
// 32-bit: files up to 4 GB - 1 byte can be read and written throughout.
// Only plain files can be opened; directories and devices are refused.
// Failures set the number that DosLastError reports.
#pragma once

#include "platform/types.h"

// Access modes of _lopen (the sharing bits above them are accepted and
// ignored: there is no other task to share with).
inline constexpr int READ = 0;
inline constexpr int WRITE = 1;
inline constexpr int READ_WRITE = 2;

// Origins of _llseek.
inline constexpr int SEEK_FROM_START = 0;
inline constexpr int SEEK_FROM_CURRENT = 1;
inline constexpr int SEEK_FROM_END = 2;

// Opens an existing file.
HFILE _lopen(const char* path, int mode);
// Creates or truncates, open for reading and writing; attribute 0 is a
// normal file, 1 a read-only one (the handle still writes).  A name that
// does not exist yet is created in lower case.
HFILE _lcreat(const char* path, int attribute);
// Returns the bytes read (fewer than asked only at the end of the file), or
// (UINT)-1 on error.
UINT _lread(HFILE file, void* buffer, UINT count);
// Returns the bytes written: fewer than asked when the disk filled up or the
// file reached 4 GB - 1 bytes, or (UINT)-1 when nothing could be written.  A
// count of 0 writes nothing.
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// Returns the new position, or -1 on error.  From the start the offset is
// taken as unsigned (0 to 4 GB - 1); from the current position or the end
// it is signed.  A position outside 0 .. 4 GB - 1 is refused and the file
// position stays.  The result is the 32-bit position (read it as a DWORD).
LONG _llseek(HFILE file, LONG offset, int origin);
// Returns 0 on success, HFILE_ERROR otherwise.
HFILE _lclose(HFILE file);

// OpenFile: styles (an access mode or'ed with at most one action).
inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_READWRITE = 0x0002;
inline constexpr UINT OF_PARSE = 0x0100;   // only fill in the record
inline constexpr UINT OF_DELETE = 0x0200;  // delete the file
inline constexpr UINT OF_CREATE = 0x1000;  // create or truncate
inline constexpr UINT OF_PROMPT = 0x2000;  // a missing file: ask Retry or Cancel
inline constexpr UINT OF_EXIST = 0x4000;   // open and close again: a test
inline constexpr UINT OF_REOPEN = 0x8000;  // open the path kept in the record

inline constexpr int OFS_MAXPATHNAME = 128;

// What OpenFile reports: the fully qualified DOS path it used (lower case)
// and, on failure, a DOS error code (2 file not found, 3 path not found,
// 4 too many open files, 5 access denied, 15 invalid drive, 31 other).
struct OFSTRUCT {
    BYTE cBytes;  // size of the record
    BYTE fFixedDisk;
    WORD nErrCode;
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
};

// Returns the open handle; for OF_EXIST and OF_DELETE a positive value that
// is not an open handle; for OF_PARSE 0; HFILE_ERROR on failure.  No search
// of other directories is made for a bare name: it is relative to the
// current directory, as every other DOS path.  With OF_PROMPT an open that
// fails because the file, its directory or its drive is missing shows a
// Retry/Cancel box ("File Not Found") and tries again until the file opens
// or the user cancels.
HFILE OpenFile(const char* fileName, OFSTRUCT* record, UINT style);
