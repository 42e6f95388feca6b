#include "ui/main_window.h"

#include <cstring>
#include <string>

#include "catalogue/archive.h"
#include "extract/extract.h"
#include "platform/drop_files.h"
#include "state/output_sink.h"
#include "state/settings.h"
#include "ui/about.h"
#include "ui/archive_summary.h"
#include "ui/center_window.h"
#include "ui/configure.h"
#include "ui/member_files.h"
#include "ui/open_archive.h"
#include "ui/progress_window.h"
#include "workflows/exit.h"
#include "workflows/tryout.h"

namespace {

constexpr const char* kCaption = "Brindlemoor";

void ShowSummary(HWND window) {
    ShowArchiveSummary(window, kMainStatusLine, kMainSummaryFrame, &CurrentArchive);
}

// Member Files, Go! and Try Out make sense only with an archive open.
void EnableArchiveButtons(HWND window) {
    const BOOL open = CurrentArchive.isOpen ? TRUE : FALSE;
    EnableWindow(GetDlgItem(window, kMainMemberFiles), open);
    EnableWindow(GetDlgItem(window, kMainGo), open);
    EnableWindow(GetDlgItem(window, kMainTryOut), open);
}

// The settings the Configure dialog may change and Cancel puts back.  The
// archive path, quiet mode and the remembered factor are not among them:
// those changes stay even when the dialog is cancelled.
struct ConfigureUndo {
    char extractPath[sizeof g_settings.ExtractPath];
    char workPath[sizeof g_settings.WorkPath];
    char tryOutPath[sizeof g_settings.TryOutPath];
    std::int16_t createDirs;
    std::int16_t exitAfterUnziping;
    std::int16_t overwriteFiles;
    std::int16_t cleanWorkDirectory;
    std::uint16_t multitaskingFactor;

    void Keep() {
        std::memcpy(extractPath, g_settings.ExtractPath, sizeof extractPath);
        std::memcpy(workPath, g_settings.WorkPath, sizeof workPath);
        std::memcpy(tryOutPath, g_settings.TryOutPath, sizeof tryOutPath);
        createDirs = g_settings.CreateDirs;
        exitAfterUnziping = g_settings.ExitAfterUnziping;
        overwriteFiles = g_settings.OverwriteFiles;
        cleanWorkDirectory = g_settings.CleanWorkDirectory;
        multitaskingFactor = g_settings.MultitaskingFactor;
    }
    void PutBack() const {
        std::memcpy(g_settings.ExtractPath, extractPath, sizeof extractPath);
        std::memcpy(g_settings.WorkPath, workPath, sizeof workPath);
        std::memcpy(g_settings.TryOutPath, tryOutPath, sizeof tryOutPath);
        g_settings.CreateDirs = createDirs;
        g_settings.ExitAfterUnziping = exitAfterUnziping;
        g_settings.OverwriteFiles = overwriteFiles;
        g_settings.CleanWorkDirectory = cleanWorkDirectory;
        g_settings.MultitaskingFactor = multitaskingFactor;
    }
};

void Configure(HWND window) {
    ConfigureCancelled = 0;
    ConfigureUndo undo;
    undo.Keep();
    DialogBox(ProgramInstance, "#909", window, CHOOSEEXTRACTPATHPROC);
    if (ConfigureCancelled) {
        undo.PutBack();
    } else {
        ShowSummary(window);
    }
}

void Go(HWND window) {
    if (!CurrentArchive.isOpen) return;
    SetCursor(LoadCursor(0, IDC_WAIT));
    ExtractSelected(window, &CurrentArchive);
    SetCursor(LoadCursor(0, IDC_ARROW));
    ShowSummary(window);
    if (g_settings.ExitAfterUnziping) ExitProgram();
}

// Quiet mode: the minimised window's caption carries the overall percentage.
// The icon title below the icon is repainted at once, so that the figure
// moves while the extraction holds the processor.
void ShowPercentInCaption(HWND window, WPARAM percent) {
    char caption[64];
    wsprintf(caption, "Brindlemoor - %i%%", static_cast<int>(static_cast<std::int16_t>(percent)));
    SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption));

    RECT r{};
    GetWindowRect(window, &r);
    POINT below{r.left / 2 + r.right / 2, r.bottom + 2};
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    // Step down from just below the window to the first window whose top is
    // not at the screen's top edge: the icon title.  Off the screen there is
    // nothing to repaint.
    for (; below.y < desktop.bottom; ++below.y) {
        const HWND under = WindowFromPoint(below);
        if (under == nullptr) return;
        RECT ur{};
        GetWindowRect(under, &ur);
        if (ur.top != 0) {
            InvalidateRect(under, nullptr, FALSE);
            UpdateWindow(under);
            return;
        }
    }
}

// A file dropped on the window from the desktop is opened as the Open
// Archive dialog's OK opens a name.
void OpenDroppedFile(HWND window, HDROP drop) {
    std::string name(DragQueryFile(drop, 0, nullptr, 0), '\0');
    DragQueryFile(drop, 0, name.data(), static_cast<UINT>(name.size() + 1));
    DragFinish(drop);
    if (name.empty()) return;
    OpenChosenArchive(name.c_str());
    EnableArchiveButtons(window);
    ShowSummary(window);
}

BOOL OnCommand(HWND window, int id) {
    switch (id) {
        case kMainOpenArchive:
            DialogBox(ProgramInstance, "#707", window, CHOOSEZIPFILEPROC);
            EnableArchiveButtons(window);
            ShowSummary(window);
            break;
        case kMainMemberFiles:
            DialogBox(ProgramInstance, "#808", window, CHOOSEMEMBERFILESPROC);
            SetFocus(GetDlgItem(window, kMainGo));
            ShowSummary(window);
            break;
        case kMainGo:
            Go(window);
            break;
        case kMainTryOut:
            StartTryOut(window, &CurrentArchive);
            break;
        case kMainConfigure:
            Configure(window);
            break;
        case kMainHelp:
            WinHelp(window, "kelp.hlp", HELP_INDEX, 0);
            break;
        case kMainAbout:
            DialogBox(ProgramInstance, "#4004", window, ABOUTPROC);
            break;
        case kMainExitButton:
        case IDCANCEL:
            ExitProgram();
            break;
        default:
            MessageBox(window, "Not Ready Yet !", "Damn !", MB_ICONSTOP);
            break;
    }
    return TRUE;
}

}  // namespace

BOOL MAINDLGBOXPROC(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            MainWindow = window;
            RecordSummaryLayout(window, kMainStatusLine, kMainSummaryFrame);
            CenterWindow(window);
            SetWindowText(window, kCaption);
            EnableArchiveButtons(window);
            ShowSummary(window);
            DragAcceptFiles(window, TRUE);
            return TRUE;
        case WM_DROPFILES:
            OpenDroppedFile(window, static_cast<HDROP>(wParam));
            return TRUE;
        case WM_COMMAND:
            return OnCommand(window, LOWORD(wParam));
        case MSG_SET_PERCENT:
            ShowPercentInCaption(window, wParam);
            return TRUE;
        case MSG_SET_STATUS:
        case MSG_SET_NEW_NAME:
            return TRUE;
        default:
            return FALSE;
    }
}
