// The File Exists prompt: "Member file <name> already exists.  Overwrite?"
// with Yes, No, Abort, Overwrite All and Rename to (with an edit box holding
// the new name).  Escape and the close box do nothing: one of the five
// buttons must be chosen.
#include "ui/ask_overwrite.h"

#include <cstring>
#include <string>

#include "platform/utf8.h"
#include "platform/window.h"
#include "ui/center_window.h"

namespace {

// The caller's name buffer, kept from WM_INITDIALOG to the end of the prompt.
char* g_nameBuffer = nullptr;

}  // namespace

BOOL ASKOVERWRITE(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        CenterWindow(dialog);
        g_nameBuffer = reinterpret_cast<char*>(lParam);
        const char* name = g_nameBuffer ? g_nameBuffer : "";
        std::string text = "Member file ";
        text += name;
        text += " already exists.  Overwrite?";
        SetDlgItemText(dialog, kFileExistsText, text.c_str());
        SetDlgItemText(dialog, kFileExistsNameEdit, name);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    const int id = static_cast<int>(wParam & 0xFFFF);
    switch (id) {
        case kFileExistsYes:
        case kFileExistsNo:
        case kFileExistsOverwriteAll:
        case kFileExistsAbort:
            EndDialog(dialog, id);
            return TRUE;
        case kFileExistsRename: {
            char typed[kFileExistsNameSize];
            GetDlgItemText(dialog, kFileExistsNameEdit, typed, kFileExistsNameSize);
            // A name needs at least two characters; a shorter one keeps the
            // prompt open.
            if (utf8::Length(typed) < 2) return TRUE;
            if (g_nameBuffer) std::memcpy(g_nameBuffer, typed, std::strlen(typed) + 1);
            EndDialog(dialog, id);
            return TRUE;
        }
        default:
            return FALSE;
    }
}
