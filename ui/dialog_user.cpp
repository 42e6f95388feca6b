/*
 * Routes the extraction engine's and the workflows' requests to the user interface through one
 * DialogUser object. WireDialogs installs that object as both users. Progress calls become
 * messages sent to ProgressWindow. Questions become the File Exists prompt or message boxes. The
 * Run File and Trying Out requests open their modal dialogs.
 */
#include "ui/dialog_user.h"

#include <string>

#include "platform/headless.h"
#include "platform/window.h"
#include "state/engine_user.h"
#include "state/error_box.h"
#include "state/output_sink.h"
#include "state/settings.h"
#include "ui/ask_overwrite.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"
#include "ui/run_file.h"
#include "ui/tryout_dialog.h"
#include "workflows/workflow_user.h"

namespace {

class DialogUser final : public EngineUser, public WorkflowUser {
public:
    void OpenProgress(HWND owner) override { OpenProgressWindow(owner); }
    void CloseProgress() override { CloseProgressWindow(); }

    // SendMessage waits for the progress window to handle the message, so text need only live for
    // the call. The member's percentage travels in wParam.
    void ShowStatus(int memberPercent, const char* text) override {
        SendMessage(ProgressWindow, MSG_SET_STATUS, static_cast<WPARAM>(memberPercent),
                    reinterpret_cast<LPARAM>(text));
    }
    void ShowOverallPercent(DWORD percent) override {
        SendMessage(ProgressWindow, MSG_SET_PERCENT, percent, 0);
    }
    void ShowNewName(const char* name) override {
        SendMessage(ProgressWindow, MSG_SET_NEW_NAME, 0, reinterpret_cast<LPARAM>(name));
    }

    FileExistsAnswer AskFileExists(HWND owner, char* name) override {
        // The name buffer is handed to the prompt; after Rename to, it holds the new name for the
        // caller.
        switch (DialogBoxParam(ProgramInstance, "#111", owner, ASKOVERWRITE,
                               reinterpret_cast<LPARAM>(name))) {
            case kFileExistsYes: return FileExistsAnswer::kYes;
            case kFileExistsOverwriteAll: return FileExistsAnswer::kOverwriteAll;
            case kFileExistsAbort: return FileExistsAnswer::kAbort;
            case kFileExistsRename: return FileExistsAnswer::kRename;
            // No, or a prompt that could not be shown at all.
            default: return FileExistsAnswer::kNo;
        }
    }

    bool AskContinueAfterDiskFull(const char* memberName) override {
        std::string text = "Insufficient space to unzip ";
        text += memberName;
        text += ".\nContinue with other files?";
        // No is the default button. Any answer but No, including a box that could not be shown
        // (0), means continue.
        return MessageBox(ProgressWindow, text.c_str(), "Disk Full",
                          MB_SYSTEMMODAL | MB_DEFBUTTON2 | MB_ICONEXCLAMATION | MB_YESNO) != IDNO;
    }

    void ReportBadCrc(const char* memberName) override {
        std::string text = "Wrong CRC value for file:  ";
        text += memberName;
        text += ".\nArchive may be corrupted!";
        MessageBox(ProgressWindow, text.c_str(), "BAD CRC", MB_ICONSTOP);
    }

    void ShowError(HWND owner, const char* text) override {
        ErrorBox(owner, text);
    }

    // The dialogs' results are not used.
    void ChooseRunFile(HWND owner) override { DialogBox(ProgramInstance, "#5005", owner, RUNFILE); }
    void ShowTryingOut(HWND owner) override {
        DialogBox(ProgramInstance, "#6006", owner, TRYOUTARCHIVE);
    }
    // Before the main window exists the texts go nowhere.
    void ShowMainStatus(const char* text) override {
        if (MainWindow) SetDlgItemText(MainWindow, kMainStatusLine, text);
    }
};

DialogUser g_dialogs;

}  // namespace

void WireDialogs() {
    // Dialog "#3003" and its status and overall-percent controls are registered before the one
    // g_dialogs object becomes both users.
    RegisterProgressDialog("#3003", kProgressStatus, kProgressOverallText);
    SetEngineUser(&g_dialogs);
    SetWorkflowUser(&g_dialogs);
}
