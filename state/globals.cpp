// Program-wide state and its reset.
#include "state/program_state.h"

Settings g_settings{};
HWND MainWindow = nullptr;
HINSTANCE ProgramInstance = 1;
HCURSOR ArrowCursor = 0;
HCURSOR HourglassCursor = 0;
HICON ProgramIconHandle = 0;
HGLOBAL DecodeBufferHandle = nullptr;
// thread_local: each thread has its own pointer, null until AllocateDecodeBuffer runs on that
// thread, while DecodeBufferHandle is one handle shared by all threads.
thread_local constinit unsigned char* DecodeBuffer = nullptr;
char* ProgramExtensions = nullptr;
ArchiveRecord CurrentArchive{};
char TargetDirectory[kPathText] = "";
char OutputPath[512] = "";
std::uint16_t DiskFull = 0;
bool NameHasArchiveExtension = false;
char ArchivePattern[kPathText] = "";
char* PathTarget = g_settings.ExtractPath;
std::int16_t ConfigureCancelled = 0;
RunFileBlock* RunFileChoice = nullptr;

void ResetRunState() {
    Sink = OutputSink{};
    CheckOnly = 0;
    AbortRequested = 0;
    // Back to 1 as at start-up; Percent takes it as the whole for the overall report.
    SelectionTotal = 1;
    OverallDone = 0;
    DoneBeforeMember = 0;
    YieldCounter = 0;
    ProgressWindow = nullptr;
    // 0xFFFFFFFF is the CRC-32 starting register, the same value BeginMember sets for each member.
    CrcRegister = 0xFFFFFFFFu;
    CurrentHeader = MemberHeader{};
    MemberInput = MemberInputState{};
    TargetDirectory[0] = 0;
    OutputPath[0] = 0;
    DiskFull = 0;
}

void ResetProgramState() {
    g_settings = Settings{};
    MainWindow = nullptr;
    ProgramInstance = 1;
    CurrentArchive = ArchiveRecord{};
    // A value-initialised record has fileHandle 0, so HFILE_ERROR is set to mark that no archive
    // is open.
    CurrentArchive.fileHandle = HFILE_ERROR;
    NameHasArchiveExtension = false;
    ResetRunState();
    ArchivePattern[0] = 0;
    PathTarget = g_settings.ExtractPath;
    ConfigureCancelled = 0;
    RunFileChoice = nullptr;
}
