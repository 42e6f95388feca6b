// The decode block as the program allocates it (kDecodeBufferSize bytes),
// for Inflate, which owns only the window at its start.  The bytes after
// the window are set to a known pattern and, under AddressSanitizer,
// poisoned: a load past the window stops the run at once, a store past it
// shows as a changed pattern in any build.
#pragma once

#include <algorithm>
#include <vector>

#include "decoders/inflate.h"
#include "state/decode_io.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRINDLEMOOR_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRINDLEMOOR_ASAN 1
#endif
#if defined(BRINDLEMOOR_ASAN)
#include <sanitizer/asan_interface.h>
#endif

class GuardedDecodeBlock {
public:
    static constexpr unsigned char kPattern = 0x5C;

    GuardedDecodeBlock() : block_(kDecodeBufferSize, 0xA5) {
        std::fill(block_.begin() + kInflateWindowSize, block_.end(), kPattern);
    }

    // Makes the block the program's DecodeBuffer with the bytes past the
    // window fenced off until Release.
    unsigned char* Take() {
#if defined(BRINDLEMOOR_ASAN)
        ASAN_POISON_MEMORY_REGION(block_.data() + kInflateWindowSize, kDecodeBufferSize - kInflateWindowSize);
#endif
        return block_.data();
    }

    // Lifts the fence; false when a byte past the window was changed.
    bool Release() {
#if defined(BRINDLEMOOR_ASAN)
        ASAN_UNPOISON_MEMORY_REGION(block_.data() + kInflateWindowSize, kDecodeBufferSize - kInflateWindowSize);
#endif
        const bool intact = std::all_of(block_.begin() + kInflateWindowSize, block_.end(),
                                        [](unsigned char c) { return c == kPattern; });
        std::fill(block_.begin() + kInflateWindowSize, block_.end(), kPattern);
        return intact;
    }

private:
    std::vector<unsigned char> block_;
};
