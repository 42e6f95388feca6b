// Test-only shrink (ZIP method 1) encoder: LZW with codes of 9 to 13 bits,
// width commands (256, 1) and partial clears (256, 2) when the table is full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace legacy {

struct ShrinkOptions {
    // Issue partial clears once the code table is full; otherwise the table
    // stays full and codes go on without new strings.
    bool partialClears = true;
};

std::vector<std::uint8_t> Shrink(const std::uint8_t* data, std::size_t size,
                                 const ShrinkOptions& options = {});

// Statistics of the last Shrink call, for tests that want to be sure an input
// exercised a feature.
struct ShrinkStats {
    unsigned widthCommands = 0;
    unsigned partialClears = 0;
    unsigned undefinedCodes = 0;  // codes sent before the decoder defines them
    unsigned codesWithTableFull = 0;
};
const ShrinkStats& LastShrinkStats();

}  // namespace legacy
