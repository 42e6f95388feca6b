/*
 * Walks the extra field block by block, skipping each 4-byte id-and-size prefix plus its data, and
 * returns the data of the first block whose id matches.
 */
#include "catalogue/zip_extra.h"

#include "catalogue/header_io.h"

std::optional<std::string_view> FindExtraBlock(std::string_view extra, WORD id) {
    const auto* p = reinterpret_cast<const unsigned char*>(extra.data());
    std::size_t at = 0;
    while (at + 4 <= extra.size()) {
        const WORD blockId = header_io::Le16(p + at);
        const std::size_t size = header_io::Le16(p + at + 2);
        if (at + 4 + size > extra.size()) break;
        if (blockId == id) return extra.substr(at + 4, size);
        at += 4 + size;
    }
    return std::nullopt;
}
