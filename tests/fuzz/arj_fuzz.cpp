// Fuzzes the ARJ decoders of methods 1 to 4 in check-only mode.
//
// Input: byte 0 selects the method (1 + byte % 4), bytes 1-3 the size the
// header claims (little-endian, 18 bits: at most 256 KB), the rest is the member's
// compressed data.  Every input must decode without touching memory outside
// the buffers and without running away: damaged data stops early.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "decoders/arj.h"
#include "extract/dispatch.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "state/output_sink.h"
#include "state/settings.h"

namespace {

const std::string& DataPath() {
    static const std::string path = "/tmp/brindlemoor_arj_fuzz_" + std::to_string(getpid());
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    static std::vector<unsigned char> decodeBuffer(kDecodeBufferSize);
    DecodeBuffer = decodeBuffer.data();

    const std::string& path = DataPath();
    HFILE out = _lcreat(HostToDosPath(path.c_str()).c_str(), 0);
    if (out == HFILE_ERROR) return 0;
    _lwrite(out, data + 4, static_cast<UINT>(size - 4));
    _lclose(out);

    MemberHeader member{};
    char name[] = "fuzz";
    member.name = name;
    member.method = static_cast<WORD>(11 + data[0] % 4);
    member.uncompressedSize = data[1] | data[2] << 8 | (data[3] & 0x03) << 16;
    member.compressedSize = static_cast<DWORD>(size - 4);
    member.fileHandle = _lopen(HostToDosPath(path.c_str()).c_str(), READ);
    if (member.fileHandle == HFILE_ERROR) return 0;

    CheckOnly = 1;
    Sink.outputFile = 1;
    g_settings.MultitaskingFactor = 0;
    if (AllocateWorkBuffers(&member)) {
        DecodeArjData(member.method, member.fileHandle, member.compressedSize,
                      member.uncompressedSize);
        FreeWorkBuffers();
    }
    _lclose(member.fileHandle);
    return 0;
}
