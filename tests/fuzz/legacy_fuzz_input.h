// Shared set-up of the Unshrink and Explode fuzzers: the member's compressed
// bytes in a scratch file, a header claiming the given size, and the work
// buffers of a check-only run.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "decoders/bit_reader.h"
#include "extract/dispatch.h"
#include "extract/zip_member.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "state/member_input.h"
#include "state/output_sink.h"
#include "state/settings.h"

// Runs decode over data as the compressed bytes of a member of the given
// method, flags and claimed size.
template <typename Decode>
void RunLegacyFuzzMember(const std::uint8_t* data, std::size_t size, WORD method, WORD flags,
                         DWORD claimedSize, Decode decode) {
    static std::vector<unsigned char> decodeBuffer(kDecodeBufferSize);
    DecodeBuffer = decodeBuffer.data();
    static const std::string path =
        HostToDosPath(("/tmp/brindlemoor_legacy_fuzz_" + std::to_string(getpid())).c_str());

    HFILE out = _lcreat(path.c_str(), 0);
    if (out == HFILE_ERROR) return;
    _lwrite(out, data, static_cast<UINT>(size));
    _lclose(out);

    MemberHeader member{};
    char name[] = "fuzz";
    member.name = name;
    member.method = method;
    member.flags = flags;
    member.uncompressedSize = claimedSize;
    member.compressedSize = static_cast<DWORD>(size);
    member.fileHandle = _lopen(path.c_str(), READ);
    if (member.fileHandle == HFILE_ERROR) return;

    CheckOnly = 1;
    Sink.outputFile = 1;
    g_settings.MultitaskingFactor = 0;
    MemberInput.archive = member.fileHandle;
    TakeHeader(member);
    if (AllocateWorkBuffers(&member)) {
        BeginMemberDecode();
        ResetBitReader();
        decode();
        FreeWorkBuffers();
    }
    _lclose(member.fileHandle);
}
