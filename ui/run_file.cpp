/*
 * Lets the user pick one member to run. When the dialog opens, FillList fills the list from
 * RunFileChoice. When set, RunFileChoice says what to offer and receives the answer. It offers
 * either the selected lines of the caller's member lists, cut to their names, or every named
 * member of the current archive. A double-click acts as OK. OK and Run store the current line's
 * text, and Cancel stores an empty string. Every way out ends the dialog with 1, so the caller can
 * tell a choice from a cancel only by whether the stored name is empty.
 */
#include "ui/run_file.h"

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "ui/center_window.h"
#include "workflows/run_choice.h"

namespace {

void Add(HWND dialog, const std::string& name) {
    SendDlgItemMessage(dialog, kRunFileList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// The selected entries of the Member Files lists, each cut at its tab so that
// only the member name remains; or every member of the current archive.
void FillList(HWND dialog) {
    if (RunFileChoice && (RunFileChoice->lists[0] || RunFileChoice->lists[1])) {
        for (HWND list : RunFileChoice->lists) {
            if (list == nullptr) continue;
            // A single-selection list box reports LB_ERR here, so it adds nothing, just as an
            // empty selection does.
            const LRESULT count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
            if (count <= 0) continue;
            std::vector<int> indices(static_cast<std::size_t>(count));
            SendMessage(list, LB_GETSELITEMS, indices.size(), reinterpret_cast<LPARAM>(indices.data()));
            for (int index : indices) {
                const std::string entry = ListEntryText(list, index);
                // An entry with no tab has find return npos, so substr keeps the whole entry.
                Add(dialog, entry.substr(0, entry.find('\t')));
            }
        }
        return;
    }
    for (int i = 0; i < CurrentArchive.memberCount; ++i)
        if (CurrentArchive.members[i].name) Add(dialog, CurrentArchive.members[i].name);
}

void Finish(HWND dialog, std::string chosen) {
    if (RunFileChoice) RunFileChoice->chosen = std::move(chosen);
    EndDialog(dialog, 1);
}

}  // namespace

BOOL RUNFILE(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(dialog);
            FillList(dialog);
            return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kRunFileList:
                    if (HIWORD(wParam) == LBN_DBLCLK) PostMessage(dialog, WM_COMMAND, IDOK, 0);
                    return TRUE;
                case IDOK:
                case kRunFileRun: {
                    HWND list = GetDlgItem(dialog, kRunFileList);
                    const LRESULT current = SendMessage(list, LB_GETCURSEL, 0, 0);
                    Finish(dialog, current == LB_ERR ? std::string() : ListEntryText(list, static_cast<int>(current)));
                    return TRUE;
                }
                case IDCANCEL:
                    Finish(dialog, {});
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
