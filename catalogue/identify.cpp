// Recognising a ZIP or ARJ archive, also inside a self-extracting program.
//
// A file that starts with "PK" is a ZIP archive and one that starts with the
// ARJ header id 0x60 0xEA an ARJ archive.  Any other file, unless its name
// says it is a plain archive, is searched front to back for the first ZIP
// signature ("PK" 3 4, "PK" 1 2, "PK" 5 6) or ARJ header: that is where an
// archive appended to a program begins.
#include <algorithm>
#include <cstring>

#include "catalogue/archive.h"
#include "catalogue/header_io.h"
#include "catalogue/header_readers.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "state/crc32.h"

using namespace header_io;

namespace {

constexpr DWORD kSearchBuffer = 20479;
constexpr unsigned char kArjId0 = 0x60, kArjId1 = 0xEA;
// The largest basic header an ARJ archiver writes.
constexpr WORD kArjMaxBasicHeader = 2600;

bool IsZipSignature(const unsigned char* p) {
    return p[0] == 'P' && p[1] == 'K' &&
           ((p[2] == 3 && p[3] == 4) || (p[2] == 1 && p[3] == 2) || (p[2] == 5 && p[3] == 6));
}

// Inside a program the two bytes 0x60 0xEA turn up by chance in code and
// data, so a candidate found by the search only counts when a whole basic
// header follows whose stored CRC-32 matches.  The file position is kept.
bool IsArjHeaderAt(HFILE file, std::uint64_t position) {
    const std::int64_t saved = Tell(file);
    bool valid = false;
    unsigned char head[4];
    if (SeekTo(file, position) && ReadExact(file, head, 4)) {
        const WORD size = Le16(head + 2);
        if (size >= 30 && size <= kArjMaxBasicHeader) {
            unsigned char header[kArjMaxBasicHeader + 4];
            if (ReadExact(file, header, size + 4u)) {
                const DWORD crc = Crc32Update(0xFFFFFFFFu, header, size) ^ 0xFFFFFFFFu;
                valid = crc == Le32(header + size);
            }
        }
    }
    if (saved >= 0) SeekTo(file, static_cast<std::uint64_t>(saved));
    return valid;
}

ArchiveKind SearchForSignature(HFILE file) {
    const DWORD size = std::min<DWORD>(GlobalCompact(kSearchBuffer), kSearchBuffer);
    HGLOBAL block = size >= 4 ? GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size) : nullptr;
    auto* buffer = block ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr;
    if (!buffer) {
        if (block) GlobalFree(block);
        return kNoArchive;
    }

    ArchiveKind found = kNoArchive;
    std::uint64_t start = 0;
    for (UINT got = size; got == size && found == kNoArchive;) {
        // Consecutive buffers overlap by 4 bytes so that a signature cut by
        // a buffer end is still seen whole.
        if (!SeekTo(file, start)) break;
        got = _lread(file, buffer, size);
        if (got == static_cast<UINT>(-1) || got < 4) break;
        for (UINT p = 0; p + 4 <= got; ++p) {
            if (IsZipSignature(buffer + p)) {
                found = kZipArchive;
            } else if (buffer[p] == kArjId0 && buffer[p + 1] == kArjId1 && IsArjHeaderAt(file, start + p)) {
                found = kArjArchive;
            }
            if (found != kNoArchive) {
                SeekTo(file, start + p);
                break;
            }
        }
        start += got - 4;
    }
    GlobalUnlock(block);
    GlobalFree(block);
    if (found == kNoArchive) SeekTo(file, 0);
    return found;
}

}  // namespace

ArchiveKind IdentifyArchive(ArchiveRecord* record) {
    const HFILE file = record->fileHandle;
    record->kind = kNoArchive;
    BeginZipWalk();
    unsigned char head[4];
    if (!ReadExact(file, head, 4)) return kNoArchive;

    if (head[0] == 'P' && head[1] == 'K') {
        record->kind = kZipArchive;
    } else if (head[0] == kArjId0 && head[1] == kArjId1) {
        record->kind = kArjArchive;
    } else if (NameHasArchiveExtension) {
        // A file named as an archive is taken at its word and not searched.
        return kNoArchive;
    } else {
        record->kind = SearchForSignature(file);
        return static_cast<ArchiveKind>(record->kind);
    }
    SeekTo(file, 0);
    return static_cast<ArchiveKind>(record->kind);
}
