// An index of the ZIP central directory, built on first need.
//
// The header walk reads local headers only.  A member written to a stream
// (general purpose flag bit 3) has zeros for its CRC and sizes in the local
// header; the real values follow its data, where the walk cannot find them
// without knowing the size first.  The central directory at the end of the
// file holds them too, keyed by the offset of the local header.
//
// End of central directory record (22 bytes, then a comment of up to 65535):
//   0 "PK" 5 6   10 entries in total   12 directory size   16 directory offset
//   20 comment length
// Central directory header (46 bytes, then name, extra field and comment):
//   16 CRC-32, 20 compressed size, 24 uncompressed size,
//   28/30/32 name/extra/comment lengths, 42 offset of the local header
//
// Offsets in the directory count from the start of the ZIP data; when the
// archive sits behind a program they are off by the program's length, which
// the position of the directory itself reveals.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "catalogue/header_io.h"
#include "catalogue/header_readers.h"

using namespace header_io;

namespace {

constexpr DWORD kEndRecord = 22;
constexpr DWORD kMaxComment = 65535;
// A directory larger than this is not indexed (1326 members never need it).
constexpr DWORD kMaxDirectory = 16u * 1024u * 1024u;

struct Index {
    bool built = false;
    std::int64_t bias = 0;  // file position minus directory offset
    std::unordered_map<DWORD, CentralEntry> byOffset;
};
Index g_index;

void Build(HFILE file) {
    g_index.built = true;
    const LONG saved = Tell(file);
    const LONG end = _llseek(file, 0, SEEK_FROM_END);
    if (saved < 0 || end < static_cast<LONG>(kEndRecord)) {
        SeekTo(file, saved < 0 ? 0 : static_cast<std::uint64_t>(saved));
        return;
    }
    const DWORD tailSize = std::min<DWORD>(static_cast<DWORD>(end), kEndRecord + kMaxComment);
    std::vector<unsigned char> tail(tailSize);
    const DWORD tailStart = static_cast<DWORD>(end) - tailSize;
    if (SeekTo(file, tailStart) && ReadExact(file, tail.data(), tailSize)) {
        // The last end record whose comment reaches exactly to the end of
        // the file, or failing that the last one that fits at all.
        std::int64_t found = -1;
        for (std::int64_t p = tailSize - kEndRecord; p >= 0; --p) {
            const unsigned char* r = tail.data() + p;
            if (r[0] != 'P' || r[1] != 'K' || r[2] != 5 || r[3] != 6) continue;
            const DWORD reach = static_cast<DWORD>(p) + kEndRecord + Le16(r + 20);
            if (reach == tailSize) { found = p; break; }
            if (found < 0 && reach <= tailSize) found = p;
        }
        if (found >= 0) {
            const unsigned char* r = tail.data() + found;
            const DWORD size = Le32(r + 12);
            const DWORD offset = Le32(r + 16);
            const std::int64_t endPos = static_cast<std::int64_t>(tailStart) + found;
            const std::int64_t start = endPos - size;
            if (size <= kMaxDirectory && start >= 0) {
                g_index.bias = start - static_cast<std::int64_t>(offset);
                std::vector<unsigned char> dir(size);
                if (SeekTo(file, static_cast<std::uint64_t>(start)) && ReadExact(file, dir.data(), size)) {
                    for (DWORD p = 0; p + 46 <= size;) {
                        const unsigned char* h = dir.data() + p;
                        if (h[0] != 'P' || h[1] != 'K' || h[2] != 1 || h[3] != 2) break;
                        CentralEntry e{Le32(h + 16), Le32(h + 20), Le32(h + 24)};
                        g_index.byOffset.emplace(Le32(h + 42), e);
                        p += 46u + Le16(h + 28) + Le16(h + 30) + Le16(h + 32);
                    }
                }
            }
        }
    }
    SeekTo(file, static_cast<std::uint64_t>(saved));
}

}  // namespace

void ForgetCentralDirectory() { g_index = Index{}; }

bool FindCentralEntry(HFILE file, DWORD localHeader, CentralEntry* entry) {
    if (!g_index.built) Build(file);
    const std::int64_t offset = static_cast<std::int64_t>(localHeader) - g_index.bias;
    if (offset < 0 || offset > 0xFFFFFFFFll) return false;
    auto it = g_index.byOffset.find(static_cast<DWORD>(offset));
    if (it == g_index.byOffset.end()) return false;
    *entry = it->second;
    return true;
}
