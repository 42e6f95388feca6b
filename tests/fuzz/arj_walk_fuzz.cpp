// The ARJ header walk on arbitrary bytes: the input always begins with the
// ARJ header id, so every run goes straight into the walk.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/catalogue_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes = {0x60, 0xEA};
    if (size >= 2 && data[0] == 0x60 && data[1] == 0xEA) bytes.clear();
    bytes.insert(bytes.end(), data, data + size);
    fuzz_support::OpenBytes("fuzz.arj", bytes.data(), bytes.size());
    return 0;
}
