// The encoder keeps the table exactly as the decoder will: each code it sends
// defines the next free code as (that code, first byte of the following
// string) — the decoder makes the same entry one code later.  A partial
// clear is sent only with the table full and only right after a code that
// is a byte or already has a longer string built on it, so the code the
// decoder holds as "previous" survives the clear.
#include "tests/tools/shrink_encoder.h"

#include "tests/tools/bit_writer.h"

namespace legacy {

namespace {

constexpr int kCodes = 8193;
constexpr int kFull = 8192;
constexpr int kFirst = 257;

ShrinkStats g_stats;

class Table {
public:
    Table() : prefix_(kCodes, -1), suffix_(kCodes, 0),
              child_(static_cast<std::size_t>(kFull) * 256, -1) {
        for (int c = 0; c < 256; ++c) { prefix_[c] = 0; suffix_[c] = static_cast<std::uint8_t>(c); }
    }
    int Child(int code, std::uint8_t byte) const { return child_[static_cast<std::size_t>(code) * 256 + byte]; }
    int nextFree = kFirst;

    // Returns the code defined, or -1 with the table full.
    int Add(int parent, std::uint8_t byte) {
        if (nextFree >= kFull) return -1;
        const int fresh = nextFree;
        prefix_[fresh] = parent;
        suffix_[fresh] = byte;
        child_[static_cast<std::size_t>(parent) * 256 + byte] = fresh;
        int next = fresh + 1;
        while (next < kFull && prefix_[next] != -1) ++next;
        nextFree = next;
        return fresh;
    }

    // The decoder's partial clear: codes 257 .. nextFree-1 that are no
    // other code's prefix are freed.
    void PartialClear() {
        std::vector<bool> keep(kCodes, false);
        for (int c = kFirst; c < nextFree; ++c)
            if (prefix_[c] >= kFirst) keep[prefix_[c]] = true;
        for (int c = kFirst; c < nextFree; ++c) {
            if (keep[c]) continue;
            const int p = prefix_[c];
            int& slot = child_[static_cast<std::size_t>(p) * 256 + suffix_[c]];
            if (slot == c) slot = -1;
            prefix_[c] = -1;
        }
        int next = kFirst;
        while (next < kFull && prefix_[next] != -1) ++next;
        nextFree = next;
    }

private:
    std::vector<int> prefix_;
    std::vector<std::uint8_t> suffix_;
    std::vector<int> child_;
};

}  // namespace

const ShrinkStats& LastShrinkStats() { return g_stats; }

std::vector<std::uint8_t> Shrink(const std::uint8_t* data, std::size_t size,
                                 const ShrinkOptions& options) {
    g_stats = {};
    BitWriter out;
    if (size == 0) return out.Take();
    Table table;
    unsigned width = 9;
    int lastDefined = -1;  // defined here, not yet by the decoder
    auto send = [&](int code) {
        while (code >= (1 << width)) {
            out.Put(256, width);
            out.Put(1, width);
            ++width;
            ++g_stats.widthCommands;
        }
        if (code == lastDefined) ++g_stats.undefinedCodes;
        if (table.nextFree >= kFull) ++g_stats.codesWithTableFull;
        out.Put(static_cast<std::uint32_t>(code), width);
    };

    int current = data[0];
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint8_t byte = data[i];
        const int longer = table.Child(current, byte);
        if (longer >= 0) {
            current = longer;
            continue;
        }
        send(current);
        if (options.partialClears && table.nextFree >= kFull) {
            out.Put(256, width);
            out.Put(2, width);
            table.PartialClear();
            ++g_stats.partialClears;
        }
        lastDefined = table.Add(current, byte);
        current = byte;
    }
    send(current);
    return out.Take();
}

}  // namespace legacy
