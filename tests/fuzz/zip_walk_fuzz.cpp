// The ZIP header walk on arbitrary bytes.  The file is named as a program,
// so identification searches it for a signature as it would a
// self-extracting archive, and the central directory index of streamed
// members is exercised too.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/catalogue_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::OpenBytes("fuzz.exe", data, size);
    return 0;
}
