// Decodes the shrunk and imploded members of a ZIP archive the way an
// extraction does: compressed bytes read with the file calls into
// InputBuffer, work buffers sized by AllocateWorkBuffers, CRC-32 taken,
// output written to a file (or, with -n, check-only).  Prints the time spent
// and whether every CRC matched, so that the decoders' speed can be measured
// apart from the rest of the program.
//
//   legacy_time [-n] archive.zip [output-file]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "decoders/bit_reader.h"
#include "decoders/explode.h"
#include "decoders/unshrink.h"
#include "extract/dispatch.h"
#include "extract/zip_member.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "state/member_input.h"
#include "state/output_sink.h"
#include "state/settings.h"

namespace {

std::uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24; }
WORD Le16(const unsigned char* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

// The members as their local headers describe them.
std::vector<MemberHeader> Walk(HFILE archive) {
    std::vector<MemberHeader> members;
    LONG at = 0;
    for (;;) {
        unsigned char h[30];
        _llseek(archive, at, SEEK_FROM_START);
        if (_lread(archive, h, 30) != 30 || Le32(h) != 0x04034b50) break;
        MemberHeader m{};
        m.flags = Le16(h + 6);
        m.method = Le16(h + 8);
        m.crc32 = Le32(h + 14);
        m.compressedSize = Le32(h + 18);
        m.uncompressedSize = Le32(h + 22);
        m.dataOffset = static_cast<DWORD>(at) + 30 + Le16(h + 26) + Le16(h + 28);
        members.push_back(m);
        at = static_cast<LONG>(m.dataOffset + m.compressedSize);
    }
    return members;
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
        std::fprintf(stderr, "usage: legacy_time -n archive.zip | legacy_time archive.zip output-file\n");
        return 2;
    }
    const HFILE archive = _lopen(HostToDosPath(argv[arg]).c_str(), READ);
    if (archive == HFILE_ERROR) return 2;
    HFILE out = 1;
    if (!checkOnly) out = _lcreat(HostToDosPath(argv[arg + 1]).c_str(), 0);
    if (out == HFILE_ERROR) return 2;

    static std::vector<unsigned char> decodeBlock(kDecodeBufferSize);
    DecodeBuffer = decodeBlock.data();
    CheckOnly = checkOnly ? 1 : 0;
    g_settings.MultitaskingFactor = 0;

    int bad = 0;
    double total = 0, bytes = 0;
    for (MemberHeader& m : Walk(archive)) {
        if (m.method != 1 && m.method != 6) continue;
        char name[] = "member";
        m.name = name;
        m.fileHandle = archive;
        const auto start = std::chrono::steady_clock::now();
        Sink.outputFile = out;
        MemberInput.archive = archive;
        TakeHeader(m);
        _llseek(archive, static_cast<LONG>(m.dataOffset), SEEK_FROM_START);
        if (!AllocateWorkBuffers(&m)) return 2;
        BeginMemberDecode();
        ResetBitReader();
        if (m.method == 1) UnshrinkStream();
        else ExplodeStream();
        FreeWorkBuffers();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bytes += m.uncompressedSize;
        if ((CrcRegister ^ 0xFFFFFFFFu) != m.crc32) ++bad;
    }
    if (!checkOnly) _lclose(out);
    _lclose(archive);
    std::printf("%.3f s  %.1f MB/s  %s\n", total, bytes / total / 1e6, bad ? "CRC ERRORS" : "all CRCs good");
    return bad ? 1 : 0;
}
