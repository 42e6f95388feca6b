// Fuzzes Unshrink in check-only mode.
//
// Input: bytes 0-2 give the size the header claims (little-endian, 18 bits),
// the rest is the member's compressed data.  Every input must decode without
// touching memory outside the buffers and without running away.
#include "decoders/unshrink.h"
#include "tests/fuzz/legacy_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const DWORD claimed = data[0] | data[1] << 8 | (data[2] & 0x03) << 16;
    RunLegacyFuzzMember(data + 3, size - 3, 1, 0, claimed, UnshrinkStream);
    return 0;
}
