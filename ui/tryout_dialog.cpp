#include "ui/tryout_dialog.h"

#include <cstring>
#include <string>

#include "catalogue/archive.h"
#include "extract/output_file.h"
#include "platform/controls.h"
#include "platform/dos.h"
#include "platform/window.h"
#include "ui/center_window.h"
#include "ui/move_it.h"
#include "workflows/open_command.h"
#include "workflows/tryout.h"
#include "workflows/tryout_move.h"

namespace {

// Makes the TryOut directory the current drive and directory.
void EnterTryOutDirectory() {
    if (TargetDirectory[0] && TargetDirectory[1] == ':') DosSetDrive0((TargetDirectory[0] | 0x20) - 'a');
    DosChDir(TargetDirectory);
}

void Prepare(HWND dialog) {
    CenterWindow(dialog);
    // c:\tryout\backup\ becomes c:\tryout\backup; a root c:\ stays.
    const std::size_t length = std::strlen(TargetDirectory);
    if (length > 3 && TargetDirectory[length - 1] == '\\') TargetDirectory[length - 1] = 0;
    EnterTryOutDirectory();
    // Plain files only.  Listed from the directory by name, so that a
    // directory that could not be entered shows nothing rather than the
    // files of some other directory.
    std::string pattern = TryOutDirectoryWithSeparator() + "*.*";
    pattern.resize(pattern.size() + 260);
    if (!DlgDirList(dialog, pattern.data(), kTryingOutList, 0, DDL_READWRITE))
        SendDlgItemMessage(dialog, kTryingOutList, LB_RESETCONTENT, 0, 0);
    const char* name = std::strrchr(CurrentArchive.path, '\\');
    SetDlgItemText(dialog, kTryingOutArchiveName, name ? name + 1 : CurrentArchive.path);
}

void RunSelected(HWND dialog) {
    char file[512];
    DlgDirSelectEx(dialog, file, sizeof file, kTryingOutList);
    const char* dot = std::strchr(file, '.');
    if (dot == nullptr) return;
    OpenCommand command;
    if (!BuildOpenCommand(dot + 1, TryOutDirectoryWithSeparator(), file, &command)) {
        ReportNoAssociation(file);
        return;
    }
    StartOpenCommand(command);
}

// True when the files were moved and the dialog has ended.
bool Move(HWND dialog) {
    char destination[kNewPathSize];
    const bool chosen = RunNewPathDialog(dialog, destination);
    EnterTryOutDirectory();  // the New Path listing moves the current directory
    if (!chosen) return false;
    KeepSet notCopied;
    if (CopyTriedOutFiles(&CurrentArchive, destination, dialog, &notCopied) != MoveOutcome::kCopied) return false;
    CleanTryOutDirectory(&CurrentArchive, dialog, notCopied);
    EndDialog(dialog, 1);
    return true;
}

}  // namespace

BOOL TRYOUTARCHIVE(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            Prepare(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kTryingOutList:
                    if (HIWORD(wParam) == LBN_DBLCLK) PostMessage(dialog, WM_COMMAND, IDOK, 0);
                    return TRUE;
                case IDOK:
                case kTryingOutRun:
                    RunSelected(dialog);
                    return TRUE;
                case kTryingOutMove:
                    return Move(dialog) ? TRUE : FALSE;
                case kTryingOutKill:
                    CleanTryOutDirectory(&CurrentArchive, dialog);
                    EndDialog(dialog, 1);
                    return TRUE;
                case IDCANCEL:
                    EndDialog(dialog, 1);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
