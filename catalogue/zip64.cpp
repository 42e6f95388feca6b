/*
 * Replaces a header's saturated sizes, offset and disk number with the 8-byte (disk: 4-byte)
 * values of the ZIP64 block in its extra field. ApplyExtra finds the block through FindExtraBlock
 * and reads it in order with Take, which advances a shared cursor and leaves a field unchanged
 * once the block runs short.
 */
#include "catalogue/zip64.h"

#include "catalogue/header_io.h"
#include "catalogue/zip_extra.h"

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
    const auto found = FindExtraBlock(std::string_view(reinterpret_cast<const char*>(extra), length), kZip64Id);
    if (!found) return;
    const auto* block = reinterpret_cast<const unsigned char*>(found->data());
    const std::size_t size = found->size();

    const bool bigUncompressed = values->uncompressed == kSaturated32;
    const bool bigCompressed = values->compressed == kSaturated32;
    std::size_t at = 0;
    // A local block of 16 bytes or more holds both sizes even when only one is saturated, so both
    // are read in order but only the saturated field takes its value.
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
}

}  // namespace zip64
