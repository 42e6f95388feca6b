// The compressed input of the ZIP decoders.
//
// InputBuffer is refilled from the archive in pieces of at most its capacity;
// CurrentHeader.compressedSize counts the member's bytes still in the file,
// so a member never reads into the next member's header.
#include "state/member_input.h"

#include "platform/files.h"
#include "state/output_sink.h"

thread_local constinit MemberHeader CurrentHeader{};
thread_local constinit MemberInputState MemberInput{};

void BeginMemberDecode() {
    MemberInput.unread = 0;
    MemberInput.readPosition = MemberInput.InputBuffer;
    BeginMember();
}

DWORD RefillInput() {
    MemberInput.unread = 0;
    // The count only ever goes down by what was read, so it is taken as the
    // unsigned 32-bit size it is: members above 2 GB read like any other.
    const DWORD remaining = CurrentHeader.compressedSize;
    if (remaining == 0 || MemberInput.capacity == 0) return 0;
    const DWORD wanted = remaining < MemberInput.capacity ? remaining : MemberInput.capacity;
    const UINT got = _lread(MemberInput.archive, MemberInput.InputBuffer, wanted);
    if (got == static_cast<UINT>(-1) || got == 0 || got > wanted) {
        // A failed read, or the end of a file that holds less than the
        // header claims, ends the member's data for good: asking again would
        // only fail again, once per byte the decoder wants.
        CurrentHeader.compressedSize = 0;
        return 0;
    }
    MemberInput.unread = static_cast<std::int32_t>(got);
    MemberInput.readPosition = MemberInput.InputBuffer;
    CurrentHeader.compressedSize -= got;
    return got;
}

int ReadInputByte(WORD* cell) {
    if (MemberInput.unread <= 0 && RefillInput() == 0) return 0;
    *cell = *MemberInput.readPosition++;
    --MemberInput.unread;
    return 8;
}
