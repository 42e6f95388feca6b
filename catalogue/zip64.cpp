#include "catalogue/zip64.h"

#include "catalogue/header_io.h"

using header_io::Le16;
using header_io::Le32;

namespace zip64 {

namespace {

constexpr unsigned kZip64Id = 0x0001;

std::uint64_t Le64(const unsigned char* p) {
    return static_cast<std::uint64_t>(Le32(p)) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}

// Takes the next 8-byte value of the block into *field when the block still
// holds one.
void Take(const unsigned char* block, std::size_t size, std::size_t* at, std::uint64_t* field) {
    if (*at + 8 > size) return;
    *field = Le64(block + *at);
    *at += 8;
}

}  // namespace

void ApplyExtra(const unsigned char* extra, std::size_t length, bool localHeader, Values* values) {
    // Sub-blocks: 2-byte id, 2-byte size, data.  The walk stops at a block
    // that claims more than is left.
    for (std::size_t p = 0; p + 4 <= length;) {
        const unsigned id = Le16(extra + p);
        const std::size_t size = Le16(extra + p + 2);
        const unsigned char* block = extra + p + 4;
        if (p + 4 + size > length) return;
        p += 4 + size;
        if (id != kZip64Id) continue;

        const bool bigUncompressed = values->uncompressed == kSaturated32;
        const bool bigCompressed = values->compressed == kSaturated32;
        std::size_t at = 0;
        if (localHeader && (bigUncompressed || bigCompressed) && size >= 16) {
            std::uint64_t uncompressed = 0, compressed = 0;
            Take(block, size, &at, &uncompressed);
            Take(block, size, &at, &compressed);
            if (bigUncompressed) values->uncompressed = uncompressed;
            if (bigCompressed) values->compressed = compressed;
            return;
        }
        if (bigUncompressed) Take(block, size, &at, &values->uncompressed);
        if (bigCompressed) Take(block, size, &at, &values->compressed);
        if (values->offset == kSaturated32) Take(block, size, &at, &values->offset);
        if (values->disk == kSaturatedDisk && at + 4 <= size) values->disk = Le32(block + at);
        return;
    }
}

}  // namespace zip64
