/*
 * Runs the program's Inflate decoder over a compressed buffer as one archive member, and gives
 * tests the tools to build Deflate streams by hand. The archive and the output file are memfds
 * registered as dosfs handles; the global MemberInput, CurrentHeader, Sink and CheckOnly state is
 * set up before BeginMemberDecode and reset afterwards. With aside set, the stream is first
 * inflated into memory on its own thread and then replayed through the sink. DeflateWriter packs
 * data bits least significant first but Huffman codes most significant first, as Deflate requires.
 */
#include "tests/decoders/inflate_harness.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <thread>

#include "decoders/inflate.h"
#include "decoders/inflate_aside.h"
#include "platform/file_handles.h"
#include "state/crc32.h"
#include "state/member_input.h"
#include "state/output_sink.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "tests/support/guarded_decode_block.h"
#include "tests/support/recording_user.h"

namespace inflate_test {


InflateRun RunInflate(const Bytes& compressed, const InflateSetup& setup) {
    // Decoded aside first, on a thread of its own as in the program: its
    // decoder state must leave this thread's untouched.
    Bytes decoded;
    if (setup.aside) {
        decoded.resize(std::size_t{setup.asideSize} + 1);
        bool sound = false;
        GuardedDecodeBlock asideBlock;
        unsigned char* window = asideBlock.Take();
        auto tables = std::make_unique<InflateTableStorage>();
        std::thread([&] {
            sound = InflateAside(compressed.data(), static_cast<DWORD>(compressed.size()), decoded.data(),
                                 setup.asideSize, window, tables.get());
        }).join();
        // Release reports whether the guard around the window was left untouched.
        if (!asideBlock.Release()) ADD_FAILURE() << "Inflate wrote past its window decoding aside";
        if (!sound) {
            InflateRun refused;
            refused.result = kAsideUnsound;
            return refused;
        }
    }
    RecordingUser user;
    // The block is static and shared by every call; DecodeBuffer points into it between Take and
    // Release.
    static GuardedDecodeBlock block;
    DecodeBuffer = block.Take();

    // The archive and the output file are in-memory files, made known to the
    // file calls as handles of their own so that _lread and _lwrite take them.
    const int inFd = ::memfd_create("inflate-in", MFD_CLOEXEC);
    const int outFd = ::memfd_create("inflate-out", MFD_CLOEXEC);
    dosfs::TrackHandle(inFd);
    dosfs::TrackHandle(outFd);
    if (!compressed.empty() && ::write(inFd, compressed.data(), compressed.size()) != static_cast<ssize_t>(compressed.size()))
        return {};
    ::lseek(inFd, 0, SEEK_SET);

    Bytes input(setup.inputCapacity);
    Bytes output(setup.outputSize);
    ResetRunState();
    MemberInput.InputBuffer = input.data();
    MemberInput.capacity = setup.inputCapacity;
    MemberInput.archive = inFd;
    CurrentHeader.method = 8;
    CurrentHeader.compressedSize = static_cast<DWORD>(compressed.size());
    CurrentHeader.uncompressedSize = setup.uncompressedSize;

    Sink.OutputBuffer = output.data();
    Sink.outputSize = setup.outputSize;
    // In check-only mode the sink is not given the memfd, so the file read back below stays empty.
    Sink.outputFile = setup.checkOnly ? 1 : outFd;
    Sink.percentBase = setup.uncompressedSize;
    CheckOnly = setup.checkOnly ? 1 : 0;

    BeginMemberDecode();
    InflateRun run;
    if (setup.aside) {
        // The decode done aside is replayed through the sink, so the result is set to 0 without
        // calling InflateStream.
        ReplayInflated(decoded.data(), setup.asideSize);
        run.result = 0;
    } else {
        run.result = InflateStream();
    }
    // The register is held inverted; XOR with 0xFFFFFFFF gives the ZIP CRC, as Crc32Of computes.
    run.crc = CrcRegister ^ 0xFFFFFFFFu;
    run.sinkFlushes = Sink.LastMemberPercent;
    run.reports = user.events;
    if (!block.Release()) ADD_FAILURE() << "Inflate wrote past its window";
    ResetRunState();
    // The output's length is taken by seeking to its end.
    run.written.resize(static_cast<std::size_t>(::lseek(outFd, 0, SEEK_END)));
    ::lseek(outFd, 0, SEEK_SET);
    if (!run.written.empty() && ::read(outFd, run.written.data(), run.written.size()) != static_cast<ssize_t>(run.written.size()))
        run.result = -1;
    dosfs::ForgetHandle(inFd);
    dosfs::ForgetHandle(outFd);
    ::close(inFd);
    ::close(outFd);
    return run;
}

DWORD Crc32Of(const Bytes& data) { return Crc32Update(0xFFFFFFFFu, data.data(), data.size()) ^ 0xFFFFFFFFu; }

// Fills each byte from bit 0 upwards, so the value's low bit goes out first.
void DeflateWriter::Bits(unsigned value, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        acc_ |= ((value >> i) & 1u) << n_;
        if (++n_ == 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ = 0;
            n_ = 0;
        }
    }
}

void DeflateWriter::Code(unsigned code, unsigned length) {
    // Sends the code's top bit first; for example, code 6 of length 3 goes out as 1, 1, 0.
    for (unsigned i = length; i-- > 0;) Bits((code >> i) & 1u, 1);
}

void DeflateWriter::AlignToByte() {
    // Pads the partial byte with zero bits.
    if (n_ != 0) Bits(0, 8 - n_);
}

void DeflateWriter::Byte(std::uint8_t b) { Bits(b, 8); }

Bytes DeflateWriter::Finish() {
    AlignToByte();
    return out_;
}

// Canonical Huffman codes: count[0] is cleared so that unused values take no code, and next[len] =
// (next[len-1] + count[len-1]) << 1. For lengths {2,1,3,3}, next is 0, 2 and 6 for lengths 1 to 3,
// so the codes are 2, 0, 6 and 7. Lengths must stay below 16.
std::vector<unsigned> CanonicalCodes(const std::vector<std::uint8_t>& lengths) {
    unsigned count[16] = {};
    for (auto l : lengths) count[l]++;
    count[0] = 0;
    unsigned next[16] = {};
    for (unsigned len = 1, code = 0; len < 16; ++len) {
        code = (code + count[len - 1]) << 1;
        next[len] = code;
    }
    std::vector<unsigned> codes(lengths.size());
    for (std::size_t v = 0; v < lengths.size(); ++v)
        if (lengths[v]) codes[v] = next[lengths[v]]++;
    return codes;
}

// Fixed literal/length code: values 0-143 have length 8, 144-255 length 9, 256-279 length 7 and
// 280-287 length 8.
std::vector<std::uint8_t> FixedLitLenLengths() {
    std::vector<std::uint8_t> l(288);
    for (unsigned v = 0; v < 288; ++v) l[v] = v < 144 ? 8 : v < 256 ? 9 : v < 280 ? 7 : 8;
    return l;
}

}  // namespace inflate_test
