#include "state/output_sink.h"

#include <cstring>

#include "platform/files.h"
#include "platform/window.h"
#include "state/engine_user.h"

thread_local constinit OutputSink Sink{};
std::uint8_t CheckOnly = 0;
std::uint16_t AbortRequested = 0;
DWORD SelectionTotal = 1;
DWORD OverallDone = 0;
DWORD DoneBeforeMember = 0;
std::uint16_t YieldCounter = 0;
HWND ProgressWindow = nullptr;

DWORD Percent(DWORD part, DWORD whole) {
    if (whole == 0) return 100;
    return static_cast<DWORD>(static_cast<std::uint64_t>(part) * 100u / whole);
}

void BeginMember() {
    Sink.pending = 0;
    Sink.flushed = 0;
    Sink.writePosition = Sink.OutputBuffer;
    CrcRegister = 0xFFFFFFFFu;
    Sink.LastMemberPercent = 0;
    Sink.combined = 0;
    Sink.writeFailed = false;
}

void AppendRun(const unsigned char* source, DWORD n) {
    std::memcpy(Sink.writePosition, source, n);
    Sink.writePosition += n;
    Sink.pending += n;
}

namespace {

// The pending bytes into the CRC and on towards the file: written at once, or
// gathered in CombiningBuffer, which is written when another full OutputBuffer
// might not fit after what it holds, and at the member's end (`last`).
void PassPending(bool last) {
    UpdateCrc32(Sink.OutputBuffer, Sink.pending);
    if (Sink.CombiningBuffer) {
        std::memcpy(Sink.combiningPosition, Sink.OutputBuffer, Sink.pending);
        Sink.combiningPosition += Sink.pending;
        Sink.combined += Sink.pending;
        if (last || Sink.combined + Sink.outputSize > Sink.combiningSize) {
            if (!CheckOnly) WriteOutput(Sink.outputFile, Sink.CombiningBuffer, Sink.combined);
            Sink.combined = 0;
            Sink.combiningPosition = Sink.CombiningBuffer;
        }
    } else if (!CheckOnly) {
        WriteOutput(Sink.outputFile, Sink.OutputBuffer, Sink.pending);
    }
}

void ReportMemberAndOverall(int memberPercent) {
    SendStatus(memberPercent, nullptr);
    OverallDone = DoneBeforeMember + Sink.flushed + Sink.pending;
    SendOverallPercent(Percent(OverallDone, SelectionTotal));
}

}  // namespace

// A flush reports only when the member's percentage has grown, so a member
// of many small flushes sends at most one report per percent.
void Flush() {
    if (Sink.aside) return;
    PassPending(false);
    DWORD memberPercent = Percent(Sink.flushed + Sink.pending, Sink.percentBase);
    if (static_cast<std::int32_t>(memberPercent) > Sink.LastMemberPercent) {
        Sink.LastMemberPercent = static_cast<std::int16_t>(memberPercent > 100 ? 100 : memberPercent);
        ReportMemberAndOverall(Sink.LastMemberPercent);
    }
}

void FlushLast() {
    PassPending(true);
    ReportMemberAndOverall(100);
}

void WriteOutput(HFILE file, const void* bytes, DWORD count) {
    if (Sink.writeFailed || count == 0) return;
    if (_lwrite(file, bytes, count) != count) Sink.writeFailed = true;
}

bool HandOverToSink(const unsigned char* from, DWORD count) {
    while (count > 0) {
        if (Sink.OutputBuffer == nullptr || Sink.outputSize == 0) return false;
        const DWORD room = Sink.outputSize - Sink.pending;
        const DWORD chunk = count < room ? count : room;
        AppendRun(from, chunk);
        from += chunk;
        count -= chunk;
        if (Sink.pending == Sink.outputSize) FlushAndRewind();
    }
    return true;
}

void FlushAndRewind() {
    Flush();
    Sink.flushed += Sink.pending;
    Sink.pending = 0;
    Sink.writePosition = Sink.OutputBuffer;
}

void SendStatus(int percent, const char* text) { TheEngineUser().ShowStatus(percent, text); }

void SendOverallPercent(DWORD percent) {
    // Members that decode to more than their headers claim can carry the
    // count past the total; the report stays at 100.
    TheEngineUser().ShowOverallPercent(percent > 100 ? 100 : percent);
}

void CooperativeYield() {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

