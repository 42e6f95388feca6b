// The work buffers of one member: InputBuffer (compressed bytes),
// OutputBuffer (the sink's buffer, also the dictionary of Explode and ARJ)
// and, for Imploded members, the optional CombiningBuffer.
//
// Each is one fixed block of at most one segment, sized down to what the
// member needs and to the largest free block; the dictionaries of Explode
// (8,192 bytes) and ARJ (26,624 bytes) are never shortened.
#include "extract/dispatch.h"
#include "platform/memory.h"
#include "state/engine_user.h"
#include "state/member_input.h"
#include "state/output_sink.h"

namespace {

constexpr DWORD kBufferMax = 65534;
constexpr DWORD kCombiningMax = 65535;
constexpr DWORD kExplodeDictionary = 8192;
constexpr DWORD kArjDictionary = 26624;
// A header may claim fewer bytes than the data holds (even none): the
// buffers never go below these sizes, so a decoder always has room for a
// byte and a lying header costs a flush per few kilobytes, not per byte.
constexpr DWORD kOutputFloor = 4096;
constexpr DWORD kInputFloor = 512;

HGLOBAL g_outputHandle = nullptr;
HGLOBAL g_inputHandle = nullptr;
HGLOBAL g_combiningHandle = nullptr;

DWORD Smaller(DWORD a, DWORD b) { return a < b ? a : b; }
DWORD Larger(DWORD a, DWORD b) { return a > b ? a : b; }

// One fixed, locked block; null (and nothing held) on failure.
unsigned char* TakeBlock(DWORD size, HGLOBAL* handle) {
    *handle = size ? GlobalAlloc(GMEM_FIXED, size) : nullptr;
    auto* data = static_cast<unsigned char*>(GlobalLock(*handle));
    if (!data && *handle) *handle = GlobalFree(*handle);
    return data;
}

void ReleaseBlock(HGLOBAL* handle) {
    if (!*handle) return;
    GlobalUnlock(*handle);
    *handle = GlobalFree(*handle);
}

int Fail() {
    FreeWorkBuffers();
    ShowEngineError("Cannot allocate enough memory!");
    AbortRequested = 1;
    return 0;
}

}  // namespace

int AllocateWorkBuffers(MemberHeader* member) {
    FreeWorkBuffers();  // a driver that skipped its release must not leak
    const unsigned method = member->method;

    DWORD wanted = Larger(Smaller(member->uncompressedSize, kBufferMax), kOutputFloor);
    DWORD needed = 1;  // the least size the decoder can work with
    if (method == 6) wanted = needed = kExplodeDictionary;
    if (method > 10) wanted = needed = kArjDictionary;
    const DWORD inputWanted = Larger(Smaller(member->compressedSize, kBufferMax), kInputFloor);

    // When both blocks do not fit whole, the output block leaves the input
    // block up to half of the room, so both shrink instead of the output
    // taking everything and the input failing.  A dictionary never shrinks.
    DWORD outputSize = Smaller(wanted, GlobalCompact(wanted));
    const DWORD room = GlobalCompact(wanted + inputWanted);
    if (static_cast<std::uint64_t>(outputSize) + inputWanted > room) {
        const DWORD inputShare = Smaller(inputWanted, room / 2);
        outputSize = Smaller(outputSize, Larger(needed, room - inputShare));
    }
    if (outputSize < needed) return Fail();
    Sink.OutputBuffer = TakeBlock(outputSize, &g_outputHandle);
    if (!Sink.OutputBuffer) return Fail();
    Sink.outputSize = outputSize;
    Sink.writePosition = Sink.OutputBuffer;

    const DWORD inputSize = Smaller(inputWanted, GlobalCompact(inputWanted));
    MemberInput.InputBuffer = TakeBlock(inputSize, &g_inputHandle);
    if (!MemberInput.InputBuffer) return Fail();
    MemberInput.capacity = inputSize;
    MemberInput.readPosition = MemberInput.InputBuffer;
    MemberInput.unread = 0;

    Sink.CombiningBuffer = nullptr;
    Sink.combiningSize = 0;
    if (method == 6 && static_cast<std::uint64_t>(outputSize) * 2 < member->uncompressedSize) {
        const DWORD size = Smaller(Smaller(member->uncompressedSize, GlobalCompact(kCombiningMax)),
                                   kCombiningMax);
        // Gathering helps only when at least two flushes fit; otherwise the
        // member simply runs without a combining block.
        if (size > outputSize) {
            Sink.CombiningBuffer = TakeBlock(size, &g_combiningHandle);
            if (Sink.CombiningBuffer) Sink.combiningSize = size;
        }
    }
    Sink.combiningPosition = Sink.CombiningBuffer;
    Sink.percentBase = member->uncompressedSize;
    AbortRequested = 0;
    return 1;
}

void FreeWorkBuffers() {
    ReleaseBlock(&g_outputHandle);
    ReleaseBlock(&g_inputHandle);
    ReleaseBlock(&g_combiningHandle);
    Sink.OutputBuffer = Sink.writePosition = nullptr;
    Sink.outputSize = 0;
    Sink.CombiningBuffer = Sink.combiningPosition = nullptr;
    Sink.combiningSize = 0;
    MemberInput.InputBuffer = MemberInput.readPosition = nullptr;
    MemberInput.capacity = 0;
}
