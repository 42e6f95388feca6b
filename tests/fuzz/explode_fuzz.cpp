// Fuzzes Explode in check-only mode.
//
// Input: byte 0 gives the general-purpose flags (bit 1 = 8 KB dictionary,
// bit 2 = literal tree), bytes 1-3 the size the header claims (little-endian,
// 18 bits: above 16 KB a combining buffer takes part), the rest is the
// member's compressed data.
#include "decoders/explode.h"
#include "tests/fuzz/legacy_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const WORD flags = data[0] & 6;
    const DWORD claimed = data[1] | data[2] << 8 | (data[3] & 0x03) << 16;
    RunLegacyFuzzMember(data + 4, size - 4, 6, flags, claimed, ExplodeStream);
    return 0;
}
