// Test-only ZIP writer: members whose compressed bytes are given as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace legacy {

struct ZipMemberData {
    std::string name;
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t uncompressedSize = 0;
    std::vector<std::uint8_t> compressed;
    std::uint16_t dosTime = 0x6000;  // 12:00:00
    std::uint16_t dosDate = 0x2C21;  // 2002-01-01
};

std::vector<std::uint8_t> BuildZip(const std::vector<ZipMemberData>& members);
// CRC-32 of the ZIP format (written independently of the product's).
std::uint32_t ZipCrc32(const std::uint8_t* data, std::size_t size);
// Shrinks or implodes data into a member ready for BuildZip.
struct ShrinkOptions;
struct ImplodeOptions;
ZipMemberData ShrunkMember(const std::string& name, const std::vector<std::uint8_t>& data,
                           const ShrinkOptions& options);
ZipMemberData ImplodedMember(const std::string& name, const std::vector<std::uint8_t>& data,
                             const ImplodeOptions& options);

}  // namespace legacy
