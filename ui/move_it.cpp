/*
 * Runs the New Path dialog over one buffer, g_destination. While the dialog is open, PathTarget
 * points at this buffer, so ApplyPathEntry edits it in place. RunNewPathDialog saves PathTarget,
 * runs the modal dialog, and reads the outcome from PathTarget itself: Cancel sets it to null, and
 * every other way out leaves it on the buffer. After each entry, Refresh redraws the label and the
 * directory list from the buffer and clears the edit box.
 */
#include "ui/move_it.h"

#include <cstring>
#include <string>

#include "catalogue/archive.h"
#include "extract/output_file.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "state/paths.h"
#include "state/settings.h"
#include "ui/center_window.h"
#include "ui/directory_list.h"
#include "ui/path_entry.h"
#include "ui/short_path.h"

namespace {

// The destination the open dialog edits (PathTarget points here).
char g_destination[kNewPathSize];

constexpr int kLabelLimit = 38;

void EnsureSeparator(char* path) {
    const std::size_t length = std::strlen(path);
    // Adds a backslash only when there is room for it and the terminator; a full buffer is left as
    // it is.
    if ((length == 0 || path[length - 1] != '\\') && length + 1 < kNewPathSize) {
        path[length] = '\\';
        path[length + 1] = 0;
    }
}

void Refresh(HWND dialog) {
    SetShortPathText(dialog, kNewPathLabel, g_destination, kLabelLimit);
    FillDirectoryList(dialog, kNewPathList, g_destination);
    SetDlgItemText(dialog, kNewPathEdit, "");
    SetFocus(GetDlgItem(dialog, kNewPathEdit));
}

std::string TypedText(HWND dialog) {
    char text[kNewPathSize];
    GetDlgItemText(dialog, kNewPathEdit, text, sizeof text);
    return text;
}

}  // namespace

bool RunNewPathDialog(HWND owner, char* destination) {
    char* const previous = PathTarget;
    PathTarget = g_destination;
    DialogBox(ProgramInstance, "#7007", owner, MOVEIT);
    // Only IDCANCEL clears PathTarget, so any other way out counts as OK.
    const bool accepted = PathTarget == g_destination;
    PathTarget = previous;
    if (accepted) std::memcpy(destination, g_destination, kNewPathSize);
    return accepted;
}

BOOL MOVEIT(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(dialog);
            PathTarget = g_destination;
            // The TryOut directory is copied in, truncated to the buffer's size.
            std::snprintf(g_destination, sizeof g_destination, "%s", TargetDirectory);
            EnsureSeparator(g_destination);
            Refresh(dialog);
            // Returns FALSE because Refresh has already set the focus.
            return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kNewPathList:
                    if (HIWORD(wParam) == LBN_DBLCLK) {
                        char entry[kNewPathSize];
                        // A double-clicked entry changes the destination only when the selection
                        // can be read; the list is redrawn either way.
                        if (DlgDirSelectEx(dialog, entry, sizeof entry, kNewPathList)) ApplyPathEntry(entry);
                        Refresh(dialog);
                    }
                    return FALSE;
                case IDOK: {  // Enter in the edit box
                    const std::string typed = TypedText(dialog);
                    if (!typed.empty()) {
                        char expanded[kPathText];
                        // Enter applies the typed path with its variables expanded, and the dialog
                        // stays open.
                        ExpandPathVariables(typed.c_str(), &CurrentArchive, expanded);
                        ApplyPathEntry(expanded);
                    }
                    Refresh(dialog);
                    return TRUE;
                }
                case kNewPathOk: {
                    const std::string typed = TypedText(dialog);
                    // The typed text is applied without expansion. A refused entry keeps the
                    // dialog open with the destination unchanged.
                    if (!typed.empty() && !ApplyPathEntry(typed.c_str())) return TRUE;  // stays open
                    char expanded[kPathText];
                    // Path variables are expanded over the whole destination before it is handed
                    // back.
                    ExpandPathVariables(g_destination, &CurrentArchive, expanded);
                    std::memcpy(g_destination, expanded, sizeof g_destination);
                    EnsureSeparator(g_destination);
                    EndDialog(dialog, 1);
                    return TRUE;
                }
                case IDCANCEL:
                    PathTarget = nullptr;
                    EndDialog(dialog, 1);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
