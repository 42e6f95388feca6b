// The whole program path on arbitrary archive bytes, extracting for real
// into c:\out\ with the members' directories made and existing files
// replaced.  Whatever the member names, nothing may be written outside
// c:\out\: after each input (its archive removed) the scratch drive holds
// that directory alone, which is then emptied for the next input.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/fuzz/pipeline_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz_support::ExtractBytes(data, size, false);
    const std::filesystem::path root = fuzz_support::ScratchRoot();
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (name != "out") std::abort();
    }
    std::error_code ignored;
    std::filesystem::remove_all(root / "out", ignored);
    return 0;
}
