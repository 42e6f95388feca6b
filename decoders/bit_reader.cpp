#include "decoders/bit_reader.h"

#include "state/decode_io.h"

BitReaderState BitReader{};

namespace {

// One compressed byte into *byte; false at the end of the member's data.
bool NextInputByte(unsigned* byte) {
    if (MemberInput.unread <= 0 && RefillInput() == 0) return false;
    *byte = *MemberInput.readPosition++;
    --MemberInput.unread;
    return true;
}

}  // namespace

void ResetBitReader() {
    BitReader.buffer = 0;
    BitReader.count = 0;
    BitReader.endOfInput = 0;
}

WORD ReadInputWord(unsigned* bits) {
    unsigned low = 0, high = 0;
    if (!NextInputByte(&low)) {
        *bits = 0;
        return 0;
    }
    if (!NextInputByte(&high)) {
        *bits = 8;
        return static_cast<WORD>(low);
    }
    *bits = 16;
    return static_cast<WORD>(low | high << 8);
}

void TopUpBitsSlowly() {
    // Two bytes at a time, refilling InputBuffer between them as needed.
    while (BitReader.count <= 48) {
        unsigned bits = 0;
        const WORD word = ReadInputWord(&bits);
        if (bits == 0) return;
        BitReader.buffer |= std::uint64_t{word} << BitReader.count;
        BitReader.count += bits;
        if (bits < 16) return;
    }
}

DWORD FillBits(unsigned n) {
    TopUpBits();
    if (n <= BitReader.count) return ReadBits(n);
    // The data ends inside this read: hand back what was held.
    const DWORD result = static_cast<DWORD>(BitReader.buffer);
    BitReader.buffer = 0;
    BitReader.count = 0;
    BitReader.endOfInput = 1;
    return result;
}
