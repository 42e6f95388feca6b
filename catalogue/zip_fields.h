// The 26 bytes a ZIP local header (from its offset 4) and a central
// directory header (from its offset 6) have in common:
//   0 version needed   2 flags   4 method   6 time   8 date   10 CRC-32
//   14 compressed size   18 uncompressed size   22 name length
//   24 extra field length
#pragma once

#include "catalogue/header_io.h"

struct ZipCommonFields {
    WORD versionNeeded, flags, method, modTime, modDate;
    DWORD crc32, compressedSize, uncompressedSize;
    WORD nameLength, extraLength;
};

inline ZipCommonFields ReadZipCommonFields(const unsigned char* p) {
    using header_io::Le16;
    using header_io::Le32;
    return {Le16(p),      Le16(p + 2),  Le16(p + 4),  Le16(p + 6),  Le16(p + 8),
            Le32(p + 10), Le32(p + 14), Le32(p + 18), Le16(p + 22), Le16(p + 24)};
}
