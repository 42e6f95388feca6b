// Decodes the deflated members of a ZIP file the way an extraction does:
// compressed bytes read with the file calls into InputBuffer, decoded
// through the window into OutputBuffer, CRC-32 taken, bytes written to an
// output file (or, with -n, check-only).  Prints the time spent and
// whether every CRC matched, so the decoder's speed can be measured apart
// from the rest of the program.
//
//   inflate_time [-n] archive.zip [output-file]     (output defaults to /dev/null)
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "decoders/inflate.h"
#include "platform/file_handles.h"
#include "platform/files.h"
#include "state/member_input.h"
#include "state/output_sink.h"
#include "state/settings.h"

namespace {

std::uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24; }
unsigned Le16(const unsigned char* p) { return p[0] | p[1] << 8; }

}  // namespace

int main(int argc, char** argv) {
    bool checkOnly = false;
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "-n") == 0) {
        checkOnly = true;
        ++arg;
    }
    if (arg >= argc) {
        std::fprintf(stderr, "usage: inflate_time [-n] archive.zip [output-file]\n");
        return 2;
    }
    const char* outputPath = arg + 1 < argc ? argv[arg + 1] : "/dev/null";
    const int archive = ::open(argv[arg], O_RDONLY);
    if (archive < 0) return 2;
    const off_t fileSize = ::lseek(archive, 0, SEEK_END);
    std::vector<unsigned char> tail(static_cast<std::size_t>(fileSize < 65557 ? fileSize : 65557));
    ::pread(archive, tail.data(), tail.size(), fileSize - static_cast<off_t>(tail.size()));
    std::size_t eocd = tail.size() - 22;
    while (eocd > 0 && Le32(&tail[eocd]) != 0x06054b50) --eocd;
    const unsigned count = Le16(&tail[eocd + 10]);
    const std::uint32_t cdSize = Le32(&tail[eocd + 12]), cdOffset = Le32(&tail[eocd + 16]);
    std::vector<unsigned char> cd(cdSize);
    ::pread(archive, cd.data(), cd.size(), cdOffset);

    static std::vector<unsigned char> decodeBlock(kDecodeBufferSize);
    DecodeBuffer = decodeBlock.data();
    std::vector<unsigned char> input(65534), output(65534);
    dosfs::TrackHandle(archive);
    const int out = ::open(outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dosfs::TrackHandle(out);
    CheckOnly = checkOnly ? 1 : 0;

    int bad = 0;
    double total = 0, bytes = 0;
    for (std::size_t at = 0, i = 0; i < count; ++i) {
        const unsigned char* h = &cd[at];
        const unsigned method = Le16(h + 10), nameLength = Le16(h + 28);
        const std::uint32_t crc = Le32(h + 16), csize = Le32(h + 20), usize = Le32(h + 24), local = Le32(h + 42);
        at += 46 + nameLength + Le16(h + 30) + Le16(h + 32);
        if (method != 8) continue;
        unsigned char lh[30];
        ::pread(archive, lh, 30, local);
        _llseek(archive, static_cast<LONG>(local + 30 + Le16(lh + 26) + Le16(lh + 28)), SEEK_FROM_START);

        const auto start = std::chrono::steady_clock::now();
        MemberInput = {};
        MemberInput.InputBuffer = input.data();
        MemberInput.capacity = csize < 65534 ? (csize ? csize : 1) : 65534;
        MemberInput.archive = archive;
        CurrentHeader = {};
        CurrentHeader.compressedSize = csize;
        Sink = {};
        Sink.OutputBuffer = output.data();
        Sink.outputSize = usize < 65534 ? (usize ? usize : 1) : 65534;
        Sink.outputFile = checkOnly ? 1 : out;
        Sink.percentBase = usize;
        BeginMemberDecode();
        const int result = InflateStream();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bytes += usize;
        if (result != 0 || (CrcRegister ^ 0xFFFFFFFFu) != crc) ++bad;
    }
    std::printf("%.3f s  %.1f MB/s  %s\n", total, bytes / total / 1e6, bad ? "CRC ERRORS" : "all CRCs good");
    return bad ? 1 : 0;
}
