#include "decoders/inflate_aside.h"

#include "decoders/inflate.h"
#include "state/decode_io.h"
#include "state/member_input.h"

bool InflateAside(const unsigned char* in, DWORD inSize, unsigned char* out, DWORD expected,
                  unsigned char* block, InflateTableStorage* tables) {
    if (expected >= 0x7FFFFFFFu || inSize >= 0x7FFFFFFFu) return false;
    DecodeBuffer = block;
    UseInflateTables(tables);

    // All the input is in memory: nothing is left to read from a file, so the
    // end of `in` is the end of the member's data, as it is for the program
    // once compressedSize has counted down to zero.
    MemberInput = MemberInputState{};
    MemberInput.InputBuffer = MemberInput.readPosition = const_cast<unsigned char*>(in);
    MemberInput.capacity = inSize;
    MemberInput.unread = static_cast<std::int32_t>(inSize);
    CurrentHeader = MemberHeader{};

    // One buffer a byte larger than the member: a sound stream of the right
    // size never fills it, so nothing is ever flushed or rewound.
    Sink = OutputSink{};
    Sink.OutputBuffer = Sink.writePosition = out;
    Sink.outputSize = expected + 1;
    Sink.aside = true;
    Sink.writeFailed = true;  // nothing may reach a file from here

    const int result = InflateStream();
    return result == kInflateOk && Sink.flushed == 0 && Sink.pending == expected;
}

void ReplayInflated(const unsigned char* bytes, DWORD count) {
    // InflateStream hands over each full window and then the rest; how a run
    // of bytes is split between hand-overs does not move the flushes.
    HandOverToSink(bytes, count);
    if (Sink.pending != 0) Flush();
}
