/*
 * Runs the Open New Archive dialog. Its browsing state lives in g_settings.ArchivePath, in
 * ArchivePattern and in the four Show check boxes. FillLists rebuilds the archive list, the
 * directory label and the directory list from that state; FlipKind, Navigate and a wildcard entry
 * change the state and then call FillLists again. AcceptFilename opens the named archive through
 * OpenChosenArchive. For Go! or Try Out it also posts the button to the owner window, which acts
 * on it after the dialog has ended.
 */
#include "ui/open_archive.h"

#include <cstring>
#include <string>

#include "catalogue/archive.h"
#include "platform/controls.h"
#include "resources/dialog_ids.h"
#include "state/lower_case.h"
#include "state/settings.h"
#include "ui/center_window.h"
#include "ui/directory_list.h"
#include "ui/drive_directory.h"
#include "ui/short_path.h"


namespace {


// One byte of ArchivePath is kept for the terminator.
constexpr std::size_t kPathCapacity = sizeof g_settings.ArchivePath - 1;

void SelectAllFilename(HWND dialog) {
    SendDlgItemMessage(dialog, kOpenArchiveFilename, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void SetArchivePath(const std::string& path) {
    if (path.size() > kPathCapacity) return;  // refused whole rather than cut
    std::memcpy(g_settings.ArchivePath, path.c_str(), path.size() + 1);
}

// Adds the files matching ArchivePath + the wildcard name to the archive list.
void AddFiles(HWND dialog, const char* wildcard) {
    std::string pattern = std::string(g_settings.ArchivePath) + wildcard;
    // DDL_READWRITE lists files with no special attributes. They are added to what the list
    // already holds, so several kinds can appear together.
    SendDlgItemMessage(dialog, kOpenArchiveArchiveList, LB_DIR, DDL_READWRITE,
                       reinterpret_cast<LPARAM>(pattern.c_str()));
}

void SwitchOff(HWND dialog, std::int16_t* setting, int checkBox) {
    // Only a kind that is on gets unchecked.
    if (*setting) {
        *setting = 0;
        CheckDlgButton(dialog, checkBox, BST_UNCHECKED);
    }
}

void FillLists(HWND dialog) {
    // Patterns are appended to the path directly: a directory path read
    // without its final backslash (from kelp.ini) gets one first.
    const std::string path = g_settings.ArchivePath;
    // A path ending in ':' names a drive's current directory, so "a:" is left without a backslash,
    // while "c:\dl" becomes "c:\dl\".
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':')
        SetArchivePath(path + '\\');

    SendDlgItemMessage(dialog, kOpenArchiveArchiveList, LB_RESETCONTENT, 0, 0);
    if (ArchivePattern[0] != 0) {
        // A typed pattern replaces the kinds, which are all switched off.
        AddFiles(dialog, ArchivePattern);
        SwitchOff(dialog, &g_settings.ShowArji, kOpenArchiveShowArji);
        SwitchOff(dialog, &g_settings.ShowZips, kOpenArchiveShowZips);
        SwitchOff(dialog, &g_settings.ShowAll, kOpenArchiveShowAll);
        SwitchOff(dialog, &g_settings.ShowExes, kOpenArchiveShowExes);
    } else {
        SetDlgItemText(dialog, kOpenArchiveFilename, "");
        // Show All supersedes the other three kinds. With no kind on, the list stays empty.
        if (g_settings.ShowAll) {
            AddFiles(dialog, "*.*");
        } else {
            if (g_settings.ShowArji) AddFiles(dialog, "*.arj");
            if (g_settings.ShowZips) AddFiles(dialog, "*.zip");
            if (g_settings.ShowExes) AddFiles(dialog, "*.exe");
        }
    }
    SetShortPathText(dialog, kOpenArchiveDirectoryLabel, g_settings.ArchivePath, 20);
    FillDirectoryList(dialog, kOpenArchiveDirectoryList, g_settings.ArchivePath);
    SelectAllFilename(dialog);
}

void FlipKind(HWND dialog, int checkBox) {
    // Any id other than the first three stands for Show Exes.
    std::int16_t* setting = checkBox == kOpenArchiveShowAll    ? &g_settings.ShowAll
                            : checkBox == kOpenArchiveShowZips ? &g_settings.ShowZips
                            : checkBox == kOpenArchiveShowArji ? &g_settings.ShowArji
                                                    : &g_settings.ShowExes;
    *setting = *setting ? 0 : 1;
    CheckDlgButton(dialog, checkBox, *setting ? BST_CHECKED : BST_UNCHECKED);
    // Flipping a kind drops any typed pattern, so that the kinds take effect again.
    ArchivePattern[0] = 0;
    FillLists(dialog);
}

}  // namespace

void OpenChosenArchive(const char* name) {
    // The archive is opened into a fresh record before the current one is closed. The record then
    // replaces the current archive whatever the outcome.
    ArchiveRecord opened{};
    OpenArchive(name, g_settings.ArchivePath, &opened);
    CloseArchive(&CurrentArchive);
    CurrentArchive = opened;
}

namespace {

// Ok, Go!, Try Out and a double click on an archive.
void AcceptFilename(HWND dialog, int button) {
    char text[kPathText];
    GetDlgItemText(dialog, kOpenArchiveFilename, text, sizeof text);

    if (std::strpbrk(text, "*?") != nullptr) {
        // "d:\dl\*.zip": the directory part becomes the browsed path as typed,
        // the name part the pattern.
        const char* split = std::strrchr(text, '\\');
        const char* colon = std::strrchr(text, ':');
        // A colon after the last backslash becomes the split point instead: "a:*.arj" gives the
        // path "a:" and the pattern "*.arj".
        if (colon != nullptr && (split == nullptr || colon > split)) split = colon;
        const char* name = split != nullptr ? split + 1 : text;
        std::strcpy(ArchivePattern, name);
        // A bare pattern keeps the current path.
        if (name != text) SetArchivePath(std::string(text, static_cast<std::size_t>(name - text)));
        FillLists(dialog);
        return;
    }
    if (text[0] == 0) {
        MessageBox(dialog, "No filename specified.", "Error", MB_ICONSTOP);
        return;
    }

    OpenChosenArchive(text);
    // Go! and Try Out are passed on only when the archive opened; OK and a double click just close
    // the dialog.
    if (CurrentArchive.isOpen && (button == kOpenArchiveGo || button == kOpenArchiveTryOut)) {
        // Acted on by the main window once this dialog has closed.
        const HWND owner = GetParent(dialog) != nullptr ? GetParent(dialog) : MainWindow;
        PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(button), 0);
    }
    EndDialog(dialog, 1);
}

// A double click in the directory list: into a subdirectory, up to the
// parent, or onto another drive's current directory.
void Navigate(HWND dialog) {
    char selection[128] = "";
    DlgDirSelect(dialog, selection, kOpenArchiveDirectoryList);
    if (selection[0] == 0) return;
    std::string path = g_settings.ArchivePath;

    // A drive entry moves to that drive's current directory, or to its root when that directory
    // cannot be read.
    if (std::strchr(selection, ':') != nullptr) {
        LowerAsciiInPlace(selection);
        std::string directory;
        if (!DriveDirectory(selection[0], &directory)) directory = std::string{selection[0], ':', '\\'};
        path = directory;
    } else if (selection[0] == '.' && selection[1] == '.') {
        // Going up stops at a root such as "c:\", which is three characters, so "c:\dl\sub\"
        // becomes "c:\dl\".
        if (path.size() > 3) {
            if (path.back() == '\\' || path.back() == '/') path.pop_back();
            while (!path.empty() && path.back() != '\\' && path.back() != '/') path.pop_back();
        }
    } else {
        if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
        path += selection;
    }
    SetArchivePath(path);
    // The browsed path is kept in lower case, even when SetArchivePath refused the new one.
    LowerAsciiInPlace(g_settings.ArchivePath);
    FillLists(dialog);
}

}  // namespace

BOOL CHOOSEZIPFILEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            CheckDlgButton(dialog, kOpenArchiveShowAll, g_settings.ShowAll ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(dialog, kOpenArchiveShowArji, g_settings.ShowArji ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(dialog, kOpenArchiveShowZips, g_settings.ShowZips ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(dialog, kOpenArchiveShowExes, g_settings.ShowExes ? BST_CHECKED : BST_UNCHECKED);
            FillLists(dialog);
            CenterWindow(dialog);
            SelectAllFilename(dialog);
            SetFocus(GetDlgItem(dialog, kOpenArchiveFilename));
            return FALSE;  // the focus is set
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const WORD code = HIWORD(wParam);
            switch (id) {
                case kOpenArchiveShowAll:
                case kOpenArchiveShowZips:
                case kOpenArchiveShowArji:
                case kOpenArchiveShowExes:
                    FlipKind(dialog, id);
                    return FALSE;
                case kOpenArchiveArchiveList:
                    // A single click copies the entry into the Filename box; a double click acts
                    // as OK.
                    if (code == LBN_SELCHANGE) {
                        char name[128] = "";
                        DlgDirSelect(dialog, name, kOpenArchiveArchiveList);
                        SetDlgItemText(dialog, kOpenArchiveFilename, name);
                        SelectAllFilename(dialog);
                    } else if (code == LBN_DBLCLK) {
                        AcceptFilename(dialog, IDOK);
                    }
                    return TRUE;
                case IDOK:
                case kOpenArchiveGo:
                case kOpenArchiveTryOut:
                    AcceptFilename(dialog, id);
                    return TRUE;
                // Cancel closes without opening anything, so the current archive is kept.
                case IDCANCEL:
                    EndDialog(dialog, 1);
                    return TRUE;
                case kOpenArchiveDirectoryList:
                    if (code == LBN_DBLCLK) Navigate(dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        }
        default:
            return FALSE;
    }
}
