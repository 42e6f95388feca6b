// Fuzzes the Deflate decoder in check-only mode.
//
// Input: byte 0 picks the size of InputBuffer, byte 1 the size of
// OutputBuffer, the rest is the member's compressed data (cut at 2 KB:
// Deflate expands at most about 1032 to 1, so no input makes more than a few
// megabytes).  Every input is decoded twice, with the buffer sizes asked for
// and with tiny ones, which sends nearly every symbol through the careful
// path instead of the fast loop.  Both must end, stay inside their buffers,
// and agree: the same success, and on success the same bytes (length and CRC).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "decoders/inflate.h"
#include "platform/file_handles.h"
#include "platform/files.h"
#include "state/member_input.h"
#include "state/output_sink.h"
#include "state/settings.h"
#include "tests/support/guarded_decode_block.h"

namespace {

constexpr DWORD kInputSizes[8] = {1, 2, 7, 8, 33, 512, 4096, 65534};
constexpr DWORD kOutputSizes[8] = {1, 3, 100, 4096, 32767, 32768, 40000, 65534};

struct Outcome {
    int result;
    DWORD bytes;
    DWORD crc;
};

Outcome Decode(int archive, std::size_t size, DWORD inputSize, DWORD outputSize) {
    std::vector<unsigned char> input(inputSize);
    std::vector<unsigned char> output(outputSize);
    _llseek(archive, 0, SEEK_FROM_START);
    MemberInput = {};
    MemberInput.InputBuffer = input.data();
    MemberInput.capacity = inputSize;
    MemberInput.archive = archive;
    CurrentHeader = {};
    CurrentHeader.compressedSize = static_cast<DWORD>(size);
    Sink = {};
    Sink.OutputBuffer = output.data();
    Sink.outputSize = outputSize;
    Sink.outputFile = 1;
    Sink.percentBase = 1000;
    BeginMemberDecode();
    Outcome o{InflateStream(), 0, 0};
    o.bytes = Sink.flushed + Sink.pending;
    o.crc = CrcRegister;
    Sink = {};
    MemberInput = {};
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The decode block as the program has it; only its window is Inflate's.
    static GuardedDecodeBlock block;
    DecodeBuffer = block.Take();
    CheckOnly = 1;
    const DWORD inputSize = kInputSizes[data[0] & 7];
    const DWORD outputSize = kOutputSizes[data[1] & 7];
    data += 2;
    size -= 2;
    if (size > 2048) size = 2048;

    const int archive = ::memfd_create("inflate-fuzz", MFD_CLOEXEC);
    if (archive < 0) return 0;
    if (size > 0 && ::write(archive, data, size) != static_cast<ssize_t>(size)) {
        ::close(archive);
        return 0;
    }
    dosfs::TrackHandle(archive);

    const Outcome asked = Decode(archive, size, inputSize, outputSize);
    const Outcome tiny = Decode(archive, size, 3, 5);
    if ((asked.result == kInflateOk) != (tiny.result == kInflateOk)) std::abort();
    if (asked.result == kInflateOk && (asked.bytes != tiny.bytes || asked.crc != tiny.crc)) std::abort();
    if (!block.Release()) std::abort();

    dosfs::ForgetHandle(archive);
    ::close(archive);
    return 0;
}
