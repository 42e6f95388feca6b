// Reading the central directory.
//
// End of central directory record (22 bytes, then a comment of up to 65535):
//   0 "PK" 5 6   4 this disk   6 disk where the directory starts
//   10 entries in total   12 directory size   16 directory offset
//   20 comment length
// ZIP64 end of central directory locator (20 bytes, just before that record):
//   0 "PK" 6 7   8 offset of the ZIP64 end record (8 bytes)
// ZIP64 end of central directory record (56 bytes and extensible data):
//   0 "PK" 6 6   16 this disk (4)   20 disk where the directory starts (4)
//   40 directory size (8)   48 directory offset (8)
// An archive whose values do not fit the 32-bit record saturates them there
// and keeps the real ones in the ZIP64 record; when a locator is present,
// the ZIP64 record is the one read.
// Central directory header (46 bytes, then name, extra field and comment):
//   4 version made by (its high byte names the system)   6 version needed   8 flags   10 method   12 time   14 date
//   16 CRC-32   20 compressed size   24 uncompressed size
//   28/30/32 name/extra/comment lengths   34 disk where the member starts
//   42 offset of the local header
//
// Offsets in the directory count from the start of the ZIP data; when the
// archive sits behind a program they are off by the program's length, which
// the position of the directory itself reveals (the directory ends where the
// end record, or the ZIP64 end record, begins).
#include "catalogue/zip_central.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "catalogue/header_io.h"
#include "catalogue/name_text.h"
#include "catalogue/zip64.h"

using namespace header_io;

namespace {

constexpr DWORD kEndRecord = 22;
constexpr DWORD kLocator = 20;
constexpr DWORD kZip64EndRecord = 56;
constexpr DWORD kMaxComment = 65535;
// A directory larger than this is not indexed (1326 members never need it).
constexpr std::uint64_t kMaxDirectory = 16u * 1024u * 1024u;

struct Index {
    bool built = false;
    std::vector<CentralEntry> entries;
    std::unordered_map<std::uint64_t, std::size_t> byPosition;
};
Index g_index;

std::uint64_t Le64(const unsigned char* p) {
    return static_cast<std::uint64_t>(Le32(p)) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}

bool Signature(const unsigned char* p, int a, int b) {
    return p[0] == 'P' && p[1] == 'K' && p[2] == a && p[3] == b;
}

// Where the directory lies, as the end records tell it.
struct Directory {
    std::int64_t start = -1;  // file position of the first header
    std::uint64_t size = 0;
    std::int64_t bias = 0;  // file position minus stored offset
    std::uint32_t thisDisk = 0;
};

// Reads the ZIP64 end record announced by the locator at file position
// locatorAt.  The record normally sits right before the locator; failing
// that, at the offset the locator gives.
bool ReadZip64End(HFILE file, std::int64_t locatorAt, const unsigned char* locator, Directory* dir) {
    unsigned char r[kZip64EndRecord];
    std::int64_t at = locatorAt - static_cast<std::int64_t>(kZip64EndRecord);
    bool found = at >= 0 && SeekTo(file, static_cast<std::uint64_t>(at)) && ReadExact(file, r, sizeof r) &&
                 Signature(r, 6, 6);
    if (!found) {
        const std::uint64_t stated = Le64(locator + 8);
        found = stated < static_cast<std::uint64_t>(locatorAt) && SeekTo(file, stated) &&
                ReadExact(file, r, sizeof r) && Signature(r, 6, 6);
        at = static_cast<std::int64_t>(stated);
    }
    if (!found) return false;
    const std::uint32_t disk = Le32(r + 16);
    if (Le32(r + 20) != disk) return false;  // the directory starts on another disk
    dir->thisDisk = disk;
    dir->size = Le64(r + 40);
    if (dir->size > static_cast<std::uint64_t>(at)) return false;
    dir->start = at - static_cast<std::int64_t>(dir->size);
    // An offset beyond every file position would overflow the bias.
    const std::uint64_t stored = Le64(r + 48);
    if (stored > static_cast<std::uint64_t>(INT64_MAX)) return false;
    dir->bias = dir->start - static_cast<std::int64_t>(stored);
    return true;
}

// Finds the end record in the last 64 KB of the file: the last one whose
// comment reaches exactly to the end of the file, or failing that the last
// one that fits at all.
bool LocateDirectory(HFILE file, Directory* dir) {
    const LONG endPosition = _llseek(file, 0, SEEK_FROM_END);
    if (endPosition == -1) return false;
    const DWORD end = static_cast<DWORD>(endPosition);  // 32 bits, unsigned
    if (end < kEndRecord) return false;
    const DWORD tailSize = std::min<DWORD>(static_cast<DWORD>(end), kEndRecord + kMaxComment + kLocator);
    std::vector<unsigned char> tail(tailSize);
    const DWORD tailStart = static_cast<DWORD>(end) - tailSize;
    if (!SeekTo(file, tailStart) || !ReadExact(file, tail.data(), tailSize)) return false;
    std::int64_t found = -1;
    for (std::int64_t p = tailSize - kEndRecord; p >= 0; --p) {
        const unsigned char* r = tail.data() + p;
        if (!Signature(r, 5, 6)) continue;
        const DWORD reach = static_cast<DWORD>(p) + kEndRecord + Le16(r + 20);
        if (reach == tailSize) {
            found = p;
            break;
        }
        if (found < 0 && reach <= tailSize) found = p;
    }
    if (found < 0) return false;

    const unsigned char* r = tail.data() + found;
    const std::int64_t endAt = static_cast<std::int64_t>(tailStart) + found;
    if (found >= static_cast<std::int64_t>(kLocator) && Signature(r - kLocator, 6, 7))
        return ReadZip64End(file, endAt - kLocator, r - kLocator, dir);
    if (Le16(r + 6) != Le16(r + 4)) return false;  // the directory starts on another disk
    dir->thisDisk = Le16(r + 4);
    dir->size = Le32(r + 12);
    dir->start = endAt - static_cast<std::int64_t>(dir->size);
    dir->bias = dir->start - static_cast<std::int64_t>(Le32(r + 16));
    return dir->start >= 0;
}

// One header at h, with `room` bytes from h to the end of the directory;
// its length, or 0 when no header fits there.
std::size_t ParseEntry(const unsigned char* h, std::size_t room, const Directory& dir, CentralEntry* e) {
    if (room < 46 || !Signature(h, 1, 2)) return 0;
    const ZipCommonFields f = ReadZipCommonFields(h + 6);
    const std::size_t nameLength = f.nameLength, extraLength = f.extraLength;
    const std::size_t length = 46 + nameLength + extraLength + Le16(h + 32);
    if (length > room) return 0;
    e->fields = f;
    zip64::Values v;
    v.compressed = f.compressedSize;
    v.uncompressed = f.uncompressedSize;
    v.disk = Le16(h + 34);
    v.offset = Le32(h + 42);
    zip64::ApplyExtra(h + 46 + nameLength, extraLength, false, &v);
    e->compressedSize = v.compressed;
    e->uncompressedSize = v.uncompressed;
    e->otherDisk = v.disk != dir.thisDisk;
    const std::int64_t position = static_cast<std::int64_t>(v.offset) + dir.bias;
    e->localHeader = v.offset <= 0x7FFFFFFFFFFFFFFFull && position >= 0 && !e->otherDisk
                         ? static_cast<std::uint64_t>(position)
                         : kNowhere;
    e->madeBy = h[5];
    const auto* text = reinterpret_cast<const char*>(h + 46);
    e->name = ZipNameToUtf8(std::string_view(text, nameLength), f.flags,
                            std::string_view(text + nameLength, extraLength), e->madeBy);
    return length;
}

void Build(HFILE file) {
    g_index.built = true;
    const std::int64_t saved = Tell(file);
    Directory dir;
    if (saved >= 0 && LocateDirectory(file, &dir) && dir.size <= kMaxDirectory) {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(dir.size));
        if (SeekTo(file, static_cast<std::uint64_t>(dir.start)) &&
            ReadExact(file, bytes.data(), static_cast<UINT>(bytes.size()))) {
            CentralEntry e;
            for (std::size_t p = 0, n; (n = ParseEntry(bytes.data() + p, bytes.size() - p, dir, &e)) != 0; p += n) {
                g_index.byPosition.emplace(e.localHeader, g_index.entries.size());
                g_index.entries.push_back(e);
            }
        }
    }
    SeekTo(file, saved < 0 ? 0 : static_cast<std::uint64_t>(saved));
}

}  // namespace

void ForgetCentralDirectory() { g_index = Index{}; }

const std::vector<CentralEntry>& CentralEntries(HFILE file) {
    if (!g_index.built) Build(file);
    return g_index.entries;
}

const CentralEntry* FindCentralEntry(HFILE file, std::uint64_t localHeader) {
    if (!g_index.built) Build(file);
    if (localHeader == kNowhere) return nullptr;
    auto it = g_index.byPosition.find(localHeader);
    return it == g_index.byPosition.end() ? nullptr : &g_index.entries[it->second];
}
