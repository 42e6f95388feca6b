// Least-significant-bit-first bit packing, as shrunk and imploded data use.
#pragma once

#include <cstdint>
#include <vector>

// Test-only helpers of the Unshrink and Explode tests.
namespace legacy {

class BitWriter {
public:
    // Appends the low n bits of value (n up to 32), lowest bit first.
    void Put(std::uint32_t value, unsigned n) {
        for (unsigned i = 0; i < n; ++i) {
            if (used_ == 0) bytes_.push_back(0);
            if (value >> i & 1) bytes_.back() |= static_cast<std::uint8_t>(1u << used_);
            used_ = (used_ + 1) & 7;
        }
    }
    // Appends a code whose first bit is its most significant of n.
    void PutMsbFirst(std::uint32_t code, unsigned n) {
        for (unsigned i = n; i-- > 0;) Put(code >> i & 1, 1);
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    unsigned used_ = 0;  // bits used in the last byte, 0 = byte full or none
};

}  // namespace legacy
