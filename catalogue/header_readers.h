// The two header readers behind ReadNextHeader, and the ZIP central
// directory index the ZIP reader falls back on for streamed members.
#pragma once

#include "catalogue/archive.h"

int ReadZipHeader(HFILE file, MemberHeader* member);
int ReadArjHeader(HFILE file, MemberHeader* member);

// Sizes and CRC of the member whose local header starts at file position
// localHeader, taken from the central directory at the end of the file.
// False when there is no usable central directory or no such entry.
struct CentralEntry {
    DWORD crc32;
    DWORD compressedSize;
    DWORD uncompressedSize;
};
bool FindCentralEntry(HFILE file, DWORD localHeader, CentralEntry* entry);
// Drops the index built for the previous archive; called before every walk.
void ForgetCentralDirectory();
