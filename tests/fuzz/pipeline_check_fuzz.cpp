// The whole program path on arbitrary archive bytes, as the listing with a
// CRC check runs it: identify, walk every header, decode every member in
// check-only mode.  Nothing may be written.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "tests/fuzz/pipeline_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::ExtractBytes(data, size, true);
    if (std::filesystem::exists(fuzz_support::ScratchRoot() + "/out")) std::abort();
    return 0;
}
