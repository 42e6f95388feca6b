// Start-up: settings, program-wide blocks, the command line, the hidden main
// window, the unattended action, and the message loop.
#include <cstring>

#include "catalogue/archive.h"
#include "extract/extract.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "shell/run_report.h"
#include "shell/startup.h"
#include "state/paths.h"
#include "state/error_box.h"
#include "state/program_blocks.h"
#include "state/settings.h"
#include "ui/configure.h"
#include "ui/dialog_user.h"
#include "ui/main_window.h"
#include "workflows/exit.h"
#include "workflows/run.h"
#include "workflows/tryout.h"
#include "workflows/work_directory.h"

namespace {

// Run-only settings start clear for every run of the entry point.
void ResetRunSettings() {
    Settings& s = g_settings;
    s.GoMode = s.RunMode = s.TryOutMode = false;
    s.ConfigureFirst = s.ExitAfterRunOrTryOut = s.ShowCreateErrorDetails = false;
}

// The win.ini [windows] "programs" list ("exe com bat pif"), lower-cased and
// ending in a space, so that " ext " can be searched for in it.
void ReadProgramExtensions() {
    GetProfileString("windows", "programs", " ", ProgramExtensions, kProgramExtensionsSize - 1);
    std::strcat(ProgramExtensions, " ");
    for (char* c = ProgramExtensions; *c; ++c)
        if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
}

void ShowConfigureFirst() {
    if (g_settings.ConfigureFirst) DialogBox(ProgramInstance, "#909", MainWindow, CHOOSEEXTRACTPATHPROC);
}

// The extraction, run or try-out asked for on the command line; true when
// the program has ended.
bool UnattendedAction() {
    const Settings& s = g_settings;
    if (!CurrentArchive.isOpen) return false;
    if (s.GoMode) {
        ShowConfigureFirst();
        SetCursor(HourglassCursor);
        ExtractSelected(MainWindow, &CurrentArchive);
        SetCursor(ArrowCursor);
        ReportExtraction();
        if (g_settings.ExitAfterUnziping) {
            ExitProgram();
            return true;
        }
    } else if (s.RunMode) {
        ShowConfigureFirst();
        RunMember(MainWindow, nullptr, nullptr, &CurrentArchive);
        if (g_settings.ExitAfterRunOrTryOut) {
            ExitProgram();
            return true;
        }
    } else if (s.TryOutMode) {
        ShowConfigureFirst();
        StartTryOut(MainWindow, &CurrentArchive);
        ReportExtraction();
        if (g_settings.ExitAfterRunOrTryOut) {
            ExitProgram();
            return true;
        }
    }
    return false;
}

}  // namespace

int ProgramMain(HINSTANCE instance, HINSTANCE, const char* commandLine, int showCommand) {
    WireDialogs();
    ResetArchiveRecord(&CurrentArchive);
    MainWindow = nullptr;
    g_settings.Quiet = 0;
    ArrowCursor = LoadCursor(0, IDC_ARROW);
    HourglassCursor = LoadCursor(0, IDC_WAIT);
    ResetRunSettings();
    g_settings.LastMultitaskingFactor = 50;
    // The main window is never shown maximised.
    if (showCommand == SW_SHOWMAXIMIZED) showCommand = SW_SHOWNORMAL;
    // When the message loop runs dry with no input to come, the program
    // ends as the Exit button would end it.
    SetIdleHandler(ExitProgram);

    // The drive map is the fence around everything the program may touch: a
    // map that was configured but refused stops the program before it reads
    // or writes anything.
    if (const std::string mapError = DosDriveMapError(); !mapError.empty()) {
        ErrorBox(mapError.c_str());
        return 0;
    }
    if (!AllocateProgramExtensions()) {
        ErrorBox("Can't Allocate Global Memory!");
        ExitProgram();
        return 0;
    }
    // Relative paths of the settings and the command line point below the
    // directory the program was started in.
    RememberStartDirectory();
    if (!LoadSettings()) {
        // A path of kelp.ini too long to hold: going on would work on
        // another directory than the one written there.
        ExitProgram();
        return 0;
    }
    ProgramInstance = instance;
    if (!AllocateDecodeBuffer()) {
        ErrorBox("Can't Allocate Global Memory!");
        ExitProgram();
        return 0;
    }
    ReadProgramExtensions();

    if (!ParseCommandLine(commandLine)) return 0;

    MainWindow = CreateDialog(instance, "#2002", nullptr, MAINDLGBOXPROC);
    if (!MainWindow) {
        // Without its main window the program has no way to go on.
        ErrorBox("Can't create main window!");
        ExitProgram();
        return 0;
    }
    // The program's icon: the main window's, shown by the desktop for the
    // window and when it is minimised.
    ProgramIconHandle = LoadIcon(instance, "KELPIE");
    SetWindowIcon(MainWindow, ProgramIconHandle);
    if (g_settings.CleanWorkDirectory == kCleanOnStartup) EmptyWorkDirectory();
    SetCursor(ArrowCursor);

    if (UnattendedAction()) return 0;

    ShowWindow(MainWindow, showCommand);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (MainWindow && IsDialogMessage(MainWindow, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

int RunProgram(const char* commandLine) {
    ResetErrorBoxShown();
    ProgramMain(ProgramInstance, 0, commandLine, SW_SHOWNORMAL);
    return RunFailed() ? 1 : 0;
}
