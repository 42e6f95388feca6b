/*
 * Builds in-memory ZIP archives for tests and fills the members it stores. BuildZip writes, for
 * each member, a local header with its name and the compressed bytes exactly as given, while a
 * second buffer collects the matching central directory record pointing back at that header. The
 * central directory and an end record follow the last member. ShrunkMember and ImplodedMember take
 * the CRC and size of the raw data and run the matching test encoder. Every multi-byte field is
 * little-endian, and offsets and sizes are truncated to 32 bits.
 */
#include "tests/tools/zip_writer.h"

#include "tests/tools/implode_encoder.h"
#include "tests/tools/shrink_encoder.h"

namespace legacy {

namespace {

// Low byte first, as every ZIP field is stored; v above 16 bits is truncated.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::uint32_t ZipCrc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1) is all ones only when the low bit is set, so the reflected polynomial is
        // XORed in only then; empty input gives ~0xFFFFFFFF = 0.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::vector<std::uint8_t> BuildZip(const std::vector<ZipMemberData>& members) {
    std::vector<std::uint8_t> out, central;
    for (const auto& m : members) {
        // Taken before the header is written so that the central record can point at its start.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        Put32(out, 0x04034b50);
        Put16(out, 10);
        Put16(out, m.flags);
        Put16(out, m.method);
        Put16(out, m.dosTime);
        Put16(out, m.dosDate);
        Put32(out, m.crc32);
        // The stored size is the length of the bytes actually written, never a separate field.
        Put32(out, static_cast<std::uint32_t>(m.compressed.size()));
        Put32(out, m.uncompressedSize);
        Put16(out, static_cast<unsigned>(m.name.size()));
        Put16(out, 0);
        out.insert(out.end(), m.name.begin(), m.name.end());
        out.insert(out.end(), m.compressed.begin(), m.compressed.end());

        Put32(central, 0x02014b50);
        Put16(central, 10);  // made by MS-DOS, version 1.0
        Put16(central, 10);
        Put16(central, m.flags);
        Put16(central, m.method);
        Put16(central, m.dosTime);
        Put16(central, m.dosDate);
        Put32(central, m.crc32);
        Put32(central, static_cast<std::uint32_t>(m.compressed.size()));
        Put32(central, m.uncompressedSize);
        Put16(central, static_cast<unsigned>(m.name.size()));
        Put16(central, 0);  // extra
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, 0);  // external attributes
        Put32(central, offset);
        central.insert(central.end(), m.name.begin(), m.name.end());
    }
    // The central directory begins right after the last member's data.
    const std::uint32_t centralOffset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    Put32(out, 0x06054b50);
    // Disk number and start disk are zero, and entries on this disk equal the total.
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(members.size()));
    Put16(out, static_cast<unsigned>(members.size()));
    Put32(out, static_cast<std::uint32_t>(central.size()));
    Put32(out, centralOffset);
    // Zero-length archive comment.
    Put16(out, 0);
    return out;
}

ZipMemberData ShrunkMember(const std::string& name, const std::vector<std::uint8_t>& data,
                           const ShrinkOptions& options) {
    ZipMemberData m;
    m.name = name;
    m.method = 1;
    m.crc32 = ZipCrc32(data.data(), data.size());
    m.uncompressedSize = static_cast<std::uint32_t>(data.size());
    m.compressed = Shrink(data.data(), data.size(), options);
    return m;
}

ZipMemberData ImplodedMember(const std::string& name, const std::vector<std::uint8_t>& data,
                             const ImplodeOptions& options) {
    ZipMemberData m;
    m.name = name;
    m.method = 6;
    // The flags carry the dictionary size and tree count, which a decoder needs to read the
    // stream.
    m.flags = ImplodeFlags(options);
    m.crc32 = ZipCrc32(data.data(), data.size());
    m.uncompressedSize = static_cast<std::uint32_t>(data.size());
    m.compressed = Implode(data.data(), data.size(), options);
    return m;
}

}  // namespace legacy
