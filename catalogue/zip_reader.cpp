// The ZIP header walk: local header after local header from the front of
// the archive.  Central directory headers met on the way are skipped; the
// end-of-central-directory record, any other bytes or the end of the file
// end the walk.
//
// Local file header (little-endian):
//   0  "PK" 3 4          14 CRC-32             26 name length n
//   4  version needed    18 compressed size    28 extra length e
//   6  flags             22 uncompressed size  30 name, extra, then the data
//   8  method, 10 time, 12 date
#include <cstring>

#include "catalogue/header_io.h"
#include "catalogue/header_readers.h"
#include "catalogue/member_names.h"

using namespace header_io;

namespace {

// General purpose flag bit 3: CRC and sizes follow the data in a data
// descriptor, and the local header may hold zeros in their place.
constexpr WORD kFlagDataDescriptor = 0x0008;

bool Signature(const unsigned char* p, int a, int b) {
    return p[0] == 'P' && p[1] == 'K' && p[2] == a && p[3] == b;
}

// Steps over the data descriptor after a streamed member's data: "PK" 7 8,
// CRC-32, compressed and uncompressed size, the signature being optional.
void SkipDataDescriptor(HFILE file) {
    const LONG at = Tell(file);
    unsigned char sig[4];
    if (at < 0 || !ReadExact(file, sig, 4)) return;
    if (Signature(sig, 7, 8)) {
        SkipForward(file, 12);
    } else if (Signature(sig, 3, 4) || Signature(sig, 1, 2) || Signature(sig, 5, 6)) {
        SeekTo(file, static_cast<std::uint64_t>(at));  // no descriptor here
    } else {
        SkipForward(file, 8);
    }
}

}  // namespace

int ReadZipHeader(HFILE file, MemberHeader* member) {
    member->selected = 1;
    member->fileHandle = file;
    member->kind = kZipArchive;
    member->crcError = 0;

    unsigned char sig[4];
    for (;;) {
        const LONG headerStart = Tell(file);
        if (!ReadExact(file, sig, 4)) return 0;
        if (Signature(sig, 1, 2)) {
            // Central directory header: 42 more fixed bytes, then name,
            // extra field and comment, whose lengths sit at 28, 30 and 32.
            unsigned char fixed[42];
            if (!ReadExact(file, fixed, sizeof fixed)) return 0;
            const WORD skip = static_cast<WORD>(Le16(fixed + 24) + Le16(fixed + 26) + Le16(fixed + 28));
            if (!SkipForward(file, skip)) return 0;
            continue;
        }
        if (!Signature(sig, 3, 4)) return 0;

        unsigned char h[26];
        if (!ReadExact(file, h, sizeof h)) return 0;
        member->versionNeeded = Le16(h + 0);
        member->flags = Le16(h + 2);
        member->method = Le16(h + 4);
        member->modTime = Le16(h + 6);
        member->modDate = Le16(h + 8);
        member->crc32 = Le32(h + 10);
        member->compressedSize = Le32(h + 14);
        member->uncompressedSize = Le32(h + 18);
        member->nameLength = Le16(h + 22);
        member->extraLength = Le16(h + 24);

        char* name = AllocateMemberName(member->nameLength);
        if (!name) return kNameNoMemory;
        // A short read leaves the rest of the zero-filled name empty; the
        // walk then ends at the next read.
        UINT got = member->nameLength ? _lread(file, name, member->nameLength) : 0;
        if (got == static_cast<UINT>(-1)) got = 0;
        name[got] = 0;
        LowerCase(name);
        for (char* c = name; *c; ++c)
            if (*c == '/') *c = '\\';
        member->name = name;

        if (!SkipForward(file, member->extraLength)) {
            member->name = nullptr;
            FreeMemberName(name);
            return 0;
        }
        const LONG data = Tell(file);
        member->dataOffset = data < 0 ? 0 : static_cast<DWORD>(data);

        // A streamed member keeps its real CRC and sizes in the data
        // descriptor and in the central directory; the central directory
        // is the one that can be read before the data.
        const bool streamed = (member->flags & kFlagDataDescriptor) != 0;
        CentralEntry central;
        if (streamed && headerStart >= 0 && FindCentralEntry(file, static_cast<DWORD>(headerStart), &central)) {
            member->crc32 = central.crc32;
            member->compressedSize = central.compressedSize;
            member->uncompressedSize = central.uncompressedSize;
        }

        // The next walk step starts after the data; a size that points past
        // every possible position ends the walk at the next call.
        if (!SkipForward(file, member->compressedSize)) SeekTo(file, 0x7FFFFFFF);
        else if (streamed) SkipDataDescriptor(file);
        member->selected = 1;
        return 1;
    }
}
