// The decoding dispatch and the stored copy.
//
// DecodeMember keeps the overall totals right whatever happens to a member:
// DoneBeforeMember is taken before the member and OverallDone is set to
// DoneBeforeMember + uncompressedSize afterwards, so skipped, refused and
// failed members advance the overall bar as far as extracted ones.
#include "extract/dispatch.h"

#include <string>

#include "extract/member_status.h"
#include "extract/extract.h"
#include "extract/method_drivers.h"
#include "extract/methods.h"
#include "extract/output_file.h"
#include "extract/refused_members.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "state/engine_user.h"
#include "state/output_sink.h"

namespace {

DWORD Capped(DWORD percent) { return percent > 100 ? 100 : percent; }

// The stored copy reads in blocks of at most this size (one segment less the
// heap's bookkeeping).
constexpr DWORD kStoredBlockMax = 65520;

}  // namespace

void DecodeMember(HWND owner, MemberHeader* member) {
    if (!member->selected) return;
    _llseek(member->fileHandle, static_cast<LONG>(member->dataOffset), SEEK_FROM_START);
    DoneBeforeMember = OverallDone;
    AbortRequested = 0;
    Sink.writeFailed = false;
    member->crcChecked = 0;

    switch (DecodingFor(*member)) {
        case Decoding::Stored: CopyStored(owner, member); break;
        case Decoding::Shrunk: UnshrinkMember(member, owner); break;
        case Decoding::Imploded: ExplodeMember(member, owner); break;
        case Decoding::Deflated: InflateMember(member, owner); break;
        case Decoding::Arj: UnArjMember(member, owner); break;
        case Decoding::Reduced: {
            std::string text = "Sorry, Expanding is not supported./nFile ";
            text += member->name;
            text += " is Reduced.\nSee help for details.";
            ShowEngineError(text);
            break;
        }
        case Decoding::Refused: {
            // Nothing is written for the member; the run names it, with the
            // reason, when it ends.
            if (member->refusal == kNotRefused) {
                char status[kStatusLineSize];
                ComposeMemberStatus(status, "Unknown compression method:  ", member->name);
                SendStatus(0, status);
            }
            NoteRefusedMember(member->name, RefusalReason(*member));
            break;
        }
    }
    // A driver that gave up between creating its file and finishing it (no
    // memory for its buffers) leaves an empty file that would pass for the
    // member: remove it.
    CloseUnfinishedOutput();
    OverallDone = DoneBeforeMember + member->uncompressedSize;
}

void CopyStored(HWND owner, MemberHeader* member) {
    CrcRegister = 0xFFFFFFFFu;
    char status[kStatusLineSize];
    ComposeMemberStatus(status, "Extracting ", member->name);
    SendStatus(0, status);

    const HFILE output = CreateOutputFile(member, owner);
    if (output == 0) return;

    const DWORD size = member->uncompressedSize;
    if (member->compressedSize == 0) {
        SendStatus(100, nullptr);
        SendOverallPercent(Capped(Percent(OverallDone + size, SelectionTotal)));
    } else {
        DWORD blockSize = member->compressedSize;
        const DWORD largest = GlobalCompact(member->compressedSize);
        if (largest < blockSize) blockSize = largest;
        if (blockSize > kStoredBlockMax) blockSize = kStoredBlockMax;
        HGLOBAL handle = blockSize ? GlobalAlloc(GMEM_FIXED, blockSize) : nullptr;
        auto* block = static_cast<unsigned char*>(GlobalLock(handle));
        if (!block) {
            if (handle) GlobalFree(handle);
            ShowEngineError("Can't Allocate Memory!");
            AbortRequested = 1;
            return;  // the dispatch removes the empty output file
        }

        DWORD remaining = member->compressedSize;
        UINT got = 1;
        while (remaining > 0 && got > 0) {
            const UINT chunk = remaining < blockSize ? remaining : blockSize;
            got = _lread(member->fileHandle, block, chunk);
            if (got == static_cast<UINT>(-1)) got = 0;  // a failed read ends the copy
            remaining -= got;
            UpdateCrc32(block, got);
            if (!CheckOnly && got) WriteOutput(output, block, got);
            // Progress counts the bytes copied so far; a header whose two
            // sizes disagree cannot push the percentages past 100.
            const DWORD done = member->compressedSize - remaining;
            SendStatus(static_cast<int>(Capped(Percent(done, size))), nullptr);
            SendOverallPercent(Capped(Percent(OverallDone + done, SelectionTotal)));
        }
        GlobalUnlock(handle);
        GlobalFree(handle);
    }
    FinishMember(output, member);
}

void FinishMember(HFILE output, MemberHeader* member) {
    if (!CheckOnly) {
        if (Sink.writeFailed) {
            // The drive filled after the space check (or the write failed in
            // another way): the partial file is not passed off as the member.
            DiscardOutput(output, member);
            std::string text = "Cannot write file:  ";
            text += OutputPath;
            text += ".";
            ShowEngineError(text);
            return;
        }
        DosSetFileTime(output, member->modDate, member->modTime);
        if (!PutOutputInPlace(output)) {
            std::string text = "Cannot create file:  ";
            text += OutputPath;
            text += ".";
            ShowEngineError(text);
            return;
        }
    }
    member->crcChecked = 1;
    if (member->crc32 != (CrcRegister ^ 0xFFFFFFFFu)) {
        TheEngineUser().ReportBadCrc(member->name);
        member->crcError = 1;
        return;
    }
    ++LastExtraction.finished;
}

void DiscardOutput(HFILE output, MemberHeader*) {
    if (CheckOnly || output == 0) return;
    DropOutputFile(output);
}
