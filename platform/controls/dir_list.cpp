// Directory listings in list boxes (LB_DIR, DlgDirList) and the reading of
// a selected entry back as a path piece (DlgDirSelect).
//
// Entry forms: a file by its name; a subdirectory as "[name]"; the parent
// directory as "[..]"; a drive as "[-x-]".  Read back: "name", "name\",
// "..\" and "x:".
#include <cctype>
#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/controls/control_procs.h"
#include "platform/dos.h"
#include "platform/window_model.h"

namespace {

// The directory part of a pattern (up to and including its last '\' or ':').
std::string DirectoryPart(const std::string& pattern) {
    size_t cut = pattern.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
}

}  // namespace

LRESULT ListDirectory(HWND list, UINT attributes, const char* pattern) {
    if (!IsWindow(list) || !pattern) return LB_ERR;
    bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
    bool wantDirectories = (attributes & DDL_DIRECTORY) != 0;
    bool wantFiles = !exclusive || (attributes & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE));
    unsigned searchAttributes = (attributes & (DDL_HIDDEN | DDL_SYSTEM)) | (wantDirectories ? kAttrDirectory : 0);
    LRESULT last = LB_ERR;
    auto add = [&](const std::string& text) {
        last = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    };
    FindData found{};
    if (DosFindFirst(pattern, searchAttributes, &found) == 0) {
        do {
            std::string name = found.name;
            if (found.attributes & kAttrDirectory) {
                if (!wantDirectories || name == ".") continue;
                add("[" + name + "]");
            } else if (wantFiles) {
                add(name);
            }
        } while (DosFindNext(&found) == 0);
        DosFindClose(&found);
    }
    if (attributes & DDL_DRIVES) {
        for (int drive = 0; drive < 26; ++drive) {
            if (DosDriveMapped(drive)) add("[-" + std::string(1, static_cast<char>('a' + drive)) + "-]");
        }
    }
    return last;
}

int DlgDirList(HWND dialog, char* pathSpec, int listBoxId, int staticPathId, UINT attributes) {
    if (!IsWindow(dialog) || !pathSpec) return 0;
    std::string pattern = pathSpec;
    std::string dir = DirectoryPart(pattern);
    std::string file = pattern.substr(dir.size());
    if (file.empty()) file = "*.*";
    if (!dir.empty()) {
        // The directory part becomes the current directory of its drive, and
        // its drive (when named) the current drive.
        std::string path = dir;
        if (path.size() > 1 && path.back() == '\\' && path[path.size() - 2] != ':') path.pop_back();
        int drive = -1;
        if (path.size() >= 2 && path[1] == ':') {
            drive = std::tolower(static_cast<unsigned char>(path[0])) - 'a';
            if (drive < 0 || drive >= 26 || !DosDriveMapped(drive)) return 0;
        }
        bool onlyDrive = path.size() == 2 && drive >= 0;
        if (!onlyDrive && DosChDir(path.c_str()) != 0) return 0;
        if (drive >= 0) DosSetDrive0(drive);
    }
    if (listBoxId) {
        HWND list = GetDlgItem(dialog, listBoxId);
        if (list) {
            SendMessage(list, LB_RESETCONTENT, 0, 0);
            ListDirectory(list, attributes, file.c_str());
        }
    }
    if (staticPathId) SetDlgItemText(dialog, staticPathId, DosGetCwd().c_str());
    // The file part is never longer than the pattern it came from, except "*.*"
    // standing for an empty one, which the caller's buffer may not hold.
    if (file.size() <= pattern.size()) std::strcpy(pathSpec, file.c_str());
    return 1;
}

BOOL DlgDirSelectEx(HWND dialog, char* buffer, int size, int listBoxId) {
    if (!buffer || size <= 0) return FALSE;
    buffer[0] = 0;
    HWND list = GetDlgItem(dialog, listBoxId);
    if (!list) return FALSE;
    LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (list->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
        int first = -1;
        if (SendMessage(list, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&first)) == 1) index = first;
        else if (index >= 0 && SendMessage(list, LB_GETSEL, static_cast<WPARAM>(index), 0) <= 0) index = LB_ERR;
    }
    if (index < 0) return FALSE;
    if (SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) < 0) return FALSE;
    const std::string text = ListEntryText(list, static_cast<int>(index));
    std::string out = text;
    BOOL isDirectory = FALSE;
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        std::string inner = text.substr(1, text.size() - 2);
        isDirectory = TRUE;
        if (inner.size() == 3 && inner[0] == '-' && inner[2] == '-') {
            out = std::string(1, inner[1]) + ":";
        } else {
            out = inner + "\\";
        }
    }
    std::strncpy(buffer, out.c_str(), static_cast<size_t>(size - 1));
    buffer[size - 1] = 0;
    return isDirectory;
}

BOOL DlgDirSelect(HWND dialog, char* buffer, int listBoxId) { return DlgDirSelectEx(dialog, buffer, 128, listBoxId); }
