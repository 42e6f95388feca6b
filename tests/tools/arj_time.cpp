// Decodes the members of an ARJ archive compressed with methods 1 to 4 the
// way an extraction does: compressed bytes read with the file calls into
// InputBuffer, decoded into the dictionary ring, CRC-32 taken, the ring
// written to an output file (or, with -n, check-only).  Prints the time
// spent and whether every CRC matched, so that the decoders' speed can be
// measured apart from the rest of the program.
//
//   arj_time [-n] archive.arj [output-file]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "decoders/arj.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "state/member_input.h"
#include "state/output_sink.h"
#include "state/settings.h"

namespace {

std::uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24; }
unsigned Le16(const unsigned char* p) { return p[0] | p[1] << 8; }

struct Entry {
    unsigned method;
    std::uint32_t dataOffset, compressedSize, uncompressedSize, crc32;
};

// The file members of the archive (the main header left out).
std::vector<Entry> Walk(HFILE archive) {
    std::vector<Entry> entries;
    LONG at = 0;
    bool first = true;
    for (;;) {
        unsigned char h[34];
        _llseek(archive, at, SEEK_FROM_START);
        if (_lread(archive, h, 34) != 34 || h[0] != 0x60 || h[1] != 0xEA) break;
        const unsigned size = Le16(h + 2);
        if (size == 0) break;
        LONG next = at + 4 + static_cast<LONG>(size) + 4;
        unsigned char ext[2];
        for (;;) {
            _llseek(archive, next, SEEK_FROM_START);
            if (_lread(archive, ext, 2) != 2) break;
            next += 2;
            if (Le16(ext) == 0) break;
            next += static_cast<LONG>(Le16(ext)) + 4;
        }
        const Entry e{h[9], static_cast<std::uint32_t>(next), Le32(h + 16), Le32(h + 20), Le32(h + 24)};
        if (!first) {
            entries.push_back(e);
            next += static_cast<LONG>(e.compressedSize);
        }
        first = false;
        at = next;
    }
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    bool checkOnly = false;
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "-n") == 0) {
        checkOnly = true;
        ++arg;
    }
    if (arg >= argc || (!checkOnly && arg + 1 >= argc)) {
        std::fprintf(stderr, "usage: arj_time -n archive.arj | arj_time archive.arj output-file\n");
        return 2;
    }
    const HFILE archive = _lopen(HostToDosPath(argv[arg]).c_str(), READ);
    if (archive == HFILE_ERROR) return 2;
    HFILE out = 1;
    if (!checkOnly) out = _lcreat(HostToDosPath(argv[arg + 1]).c_str(), 0);
    if (out == HFILE_ERROR) return 2;

    static std::vector<unsigned char> decodeBlock(kDecodeBufferSize);
    DecodeBuffer = decodeBlock.data();
    std::vector<unsigned char> input(65534), ring(kArjDictionarySize);
    CheckOnly = checkOnly ? 1 : 0;
    g_settings.MultitaskingFactor = 0;

    int bad = 0;
    double total = 0, bytes = 0;
    for (const Entry& e : Walk(archive)) {
        if (e.method < 1 || e.method > 4) continue;
        _llseek(archive, static_cast<LONG>(e.dataOffset), SEEK_FROM_START);
        MemberHeader member{};
        member.method = static_cast<WORD>(10 + e.method);
        member.fileHandle = archive;
        member.compressedSize = e.compressedSize;
        member.uncompressedSize = e.uncompressedSize;

        const auto start = std::chrono::steady_clock::now();
        MemberInput = {};
        MemberInput.InputBuffer = input.data();
        MemberInput.capacity = e.compressedSize < 65534 ? (e.compressedSize ? e.compressedSize : 1) : 65534;
        Sink = {};
        Sink.OutputBuffer = ring.data();
        Sink.outputSize = kArjDictionarySize;
        Sink.outputFile = out;
        DecodeArjData(member.method, member.fileHandle, member.compressedSize,
                      member.uncompressedSize);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bytes += e.uncompressedSize;
        if ((CrcRegister ^ 0xFFFFFFFFu) != e.crc32) ++bad;
    }
    if (!checkOnly) _lclose(out);
    _lclose(archive);
    std::printf("%.3f s  %.1f MB/s  %s\n", total, bytes / total / 1e6, bad ? "CRC ERRORS" : "all CRCs good");
    return bad ? 1 : 0;
}
