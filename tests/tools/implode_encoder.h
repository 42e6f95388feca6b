// Test-only implode (ZIP method 6) encoder: greedy LZ77 over a 4 KB or 8 KB
// dictionary, Shannon-Fano coded lengths and distances, and literals either
// coded with a third tree or sent as plain bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace legacy {

struct ImplodeOptions {
    bool largeDictionary = true;  // 8 KB (general-purpose bit 1) or 4 KB
    bool literalTree = true;      // three trees (bit 2) or two
    // Treat the bytes before the first one as zeros, so leading zero runs
    // become matches whose source lies before the member's start.
    bool zeroHistory = false;
    // Longest match to send; the format allows up to 63 + 255 + the minimum.
    unsigned maxMatch = 0;  // 0 = the format's limit
};

std::vector<std::uint8_t> Implode(const std::uint8_t* data, std::size_t size,
                                  const ImplodeOptions& options = {});

// The general-purpose flags an imploded member with these options carries.
std::uint16_t ImplodeFlags(const ImplodeOptions& options);

struct ImplodeStats {
    unsigned literals = 0;
    unsigned matches = 0;
    unsigned lengthEscapes = 0;      // length value 63 with its extra byte
    unsigned longestDistance = 0;    // bytes back, 1 = the previous byte
    unsigned preStartMatches = 0;    // source before the first byte
};
const ImplodeStats& LastImplodeStats();

}  // namespace legacy
