// ZIP64 values: the extended information extra field (id 0x0001).
//
// A header whose size, offset or disk number does not fit its 32-bit (disk:
// 16-bit) field stores all ones there and the real value in this block, as
// 8-byte numbers (the disk as 4 bytes).  The block holds only the values
// whose fields are saturated, always in the order uncompressed size,
// compressed size, local header offset, disk number.  A local header that
// uses the block holds both sizes in it, whichever of them is saturated;
// some writers nevertheless store only the saturated one, so a local block
// too short for both is read by the general rule.
//
// Today's tools write the block even for small members (and the sizes in
// it then fit in 32 bits), so reading it is needed for ordinary archives.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zip64 {

inline constexpr std::uint32_t kSaturated32 = 0xFFFFFFFFu;
inline constexpr std::uint32_t kSaturatedDisk = 0xFFFFu;

struct Values {
    std::uint64_t uncompressed = 0;
    std::uint64_t compressed = 0;
    std::uint64_t offset = 0;
    std::uint32_t disk = 0;
};

// values holds the header's own fields on entry; the saturated ones are
// replaced from the block found in the extra field (extra, length), as far
// as the block reaches.  localHeader: the block comes from a local header.
void ApplyExtra(const unsigned char* extra, std::size_t length, bool localHeader, Values* values);

}  // namespace zip64
