// Runs the Unshrink or Explode decoding loop over compressed bytes, with the
// input, sink and DecodeBuffer set up as a member driver would, and gives
// back what reached the output file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace legacy {

using Bytes = std::vector<std::uint8_t>;

enum class LegacyMethod { Unshrink, Explode };

struct StreamSetup {
    std::uint16_t flags = 0;           // explode: bit 1 = 8 KB, bit 2 = 3 trees
    std::uint32_t uncompressedSize = 0;
    std::uint32_t outputSize = 0;      // 0: 8192 for explode, else min(size, 65534)
    std::uint32_t inputCapacity = 65534;
    std::uint32_t combiningSize = 0;   // explode only; 0 = none
    bool checkOnly = false;
    bool abortRequested = false;       // set just before decoding starts
};

struct StreamResult {
    Bytes written;        // the output file's content
    std::uint32_t crc;    // CRC-32 of the bytes the sink saw
    std::uint32_t produced;  // flushed + pending at the end
    bool outputFileExists;
};

StreamResult RunLegacyStream(LegacyMethod method, const Bytes& compressed, const StreamSetup& setup);

// A member of a ZIP file, read from its local header.
struct ZipEntry {
    std::string name;
    std::uint16_t flags, method;
    std::uint32_t crc32, compressedSize, uncompressedSize, dataOffset;
};
std::vector<ZipEntry> ReadZipEntries(const Bytes& zip);
Bytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& bytes);
// A fresh empty directory under the system's temporary directory.
std::string MakeTempDir();
// Text and binary test inputs, deterministic.
Bytes SampleText(std::size_t size, unsigned seed = 1);
Bytes SampleBinary(std::size_t size, unsigned seed = 1);
// True when the program can be found on PATH.
bool HaveTool(const char* name);

}  // namespace legacy
