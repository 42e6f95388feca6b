#include "ui/directory_list.h"

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/dos.h"
#include "state/paths.h"

void FillDirectoryList(HWND dialog, int listId, const char* directory) {
    // Listing a directory makes it the current one; the dialogs only browse,
    // so the current drive and its directory are put back afterwards.  An
    // archive opened by a relative name must still be found when it is
    // extracted.
    const KeepCurrentDirectory keep;
    constexpr UINT kDirectoriesAndDrives = DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY;
    std::string pattern = directory;
    pattern += "*.*";
    std::string buffer = pattern;
    buffer.resize(buffer.size() + 260);
    if (DlgDirList(dialog, buffer.data(), listId, 0, kDirectoriesAndDrives)) return;

    char drivesOnly[] = "*.*";
    SendDlgItemMessage(dialog, listId, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(dialog, listId, LB_DIR, DDL_EXCLUSIVE | DDL_DRIVES,
                       reinterpret_cast<LPARAM>(drivesOnly));
}

