// The ZIP central directory, read into an index on first need.
//
// The header walk reads local headers from the front.  Where it cannot go
// on (a streamed member whose sizes follow its data, junk between members,
// a damaged header) or where a local header leaves out a value (a streamed
// member's CRC and sizes, a zero date and time), the central directory at
// the end of the file knows the members too, keyed by the offsets of their
// local headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/zip_fields.h"
#include "platform/types.h"

// A position no file call can reach: an entry whose local header cannot be
// placed in this file.
inline constexpr std::uint64_t kNowhere = ~std::uint64_t{0};

struct CentralEntry {
    // File position of the local header: the stored offset moved by the
    // length of whatever precedes the ZIP data (a program), or kNowhere.
    std::uint64_t localHeader = kNowhere;
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
    // The header's own fields (its 32-bit sizes perhaps saturated).
    ZipCommonFields fields{};
    // The member starts on another disk of a split archive.
    bool otherDisk = false;
    // The system that made the entry: the high byte of "version made by".
    std::uint8_t madeBy = 0;
    std::string name;  // in UTF-8, as the entry declares it or its maker implies
};

// The entries in directory order; empty when the file has no usable
// central directory.  The file position is left as it was.
const std::vector<CentralEntry>& CentralEntries(HFILE file);
// The entry whose local header starts at file position localHeader, or null.
const CentralEntry* FindCentralEntry(HFILE file, std::uint64_t localHeader);
// Drops the index built for the previous archive; called before every walk.
void ForgetCentralDirectory();
