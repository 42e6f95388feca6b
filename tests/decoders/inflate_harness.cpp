#include "tests/decoders/inflate_harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "decoders/inflate.h"
#include "decoders/member_input.h"
#include "extract/crc32.h"
#include "extract/output_sink.h"
#include "shell/settings.h"

namespace {

std::string TempPath(const char* stem) {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir ? dir : "/tmp") + "/" + stem + "XXXXXX";
    int fd = ::mkstemp(path.data());
    if (fd >= 0) ::close(fd);
    return path;
}

}  // namespace

InflateRun RunInflate(const Bytes& compressed, const InflateSetup& setup) {
    static Bytes decodeBlock(kDecodeBufferSize, 0xA5);
    DecodeBuffer = decodeBlock.data();

    const std::string inPath = TempPath("inflate-in-");
    const std::string outPath = TempPath("inflate-out-");
    {
        std::ofstream f(inPath, std::ios::binary);
        f.write(reinterpret_cast<const char*>(compressed.data()), static_cast<std::streamsize>(compressed.size()));
    }
    // The file calls hand out host descriptors.
    const int inFd = ::open(inPath.c_str(), O_RDONLY);
    const int outFd = ::open(outPath.c_str(), O_WRONLY | O_TRUNC);

    Bytes input(setup.inputCapacity);
    Bytes output(setup.outputSize);
    MemberInput = {};
    MemberInput.InputBuffer = input.data();
    MemberInput.capacity = setup.inputCapacity;
    MemberInput.archive = inFd;
    CurrentHeader = {};
    CurrentHeader.method = 8;
    CurrentHeader.compressedSize = static_cast<DWORD>(compressed.size());
    CurrentHeader.uncompressedSize = setup.uncompressedSize;

    Sink = {};
    Sink.OutputBuffer = output.data();
    Sink.outputSize = setup.outputSize;
    Sink.outputFile = setup.checkOnly ? 1 : outFd;
    Sink.percentBase = setup.uncompressedSize;
    CheckOnly = setup.checkOnly ? 1 : 0;
    SelectionTotal = 1;
    OverallDone = DoneBeforeMember = 0;

    BeginMemberDecode();
    InflateRun run;
    run.result = InflateStream();
    run.crc = CrcRegister ^ 0xFFFFFFFFu;
    run.sinkFlushes = Sink.LastMemberPercent;
    CheckOnly = 0;
    Sink = {};
    MemberInput = {};
    ::close(inFd);
    ::close(outFd);

    std::ifstream f(outPath, std::ios::binary);
    run.written.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    ::unlink(inPath.c_str());
    ::unlink(outPath.c_str());
    return run;
}

DWORD Crc32Of(const Bytes& data) { return Crc32Update(0xFFFFFFFFu, data.data(), data.size()) ^ 0xFFFFFFFFu; }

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
    for (unsigned i = length; i-- > 0;) Bits((code >> i) & 1u, 1);
}

void DeflateWriter::AlignToByte() {
    if (n_ != 0) Bits(0, 8 - n_);
}

void DeflateWriter::Byte(std::uint8_t b) { Bits(b, 8); }

Bytes DeflateWriter::Finish() {
    AlignToByte();
    return out_;
}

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

std::vector<std::uint8_t> FixedLitLenLengths() {
    std::vector<std::uint8_t> l(288);
    for (unsigned v = 0; v < 288; ++v) l[v] = v < 144 ? 8 : v < 256 ? 9 : v < 280 ? 7 : 8;
    return l;
}
