#include "workflows/work_directory.h"

#include <cstring>

#include "platform/dos.h"
#include "platform/window.h"
#include "state/paths.h"
#include "state/settings.h"
#include "workflows/workflow_user.h"

namespace {

// The main window's status line shows the emptying.
void ShowStatus(const std::string& text) { TheWorkflowUser().ShowMainStatus(text.c_str()); }

}  // namespace

// WorkPath anchored as the Run workflow anchors it, so that a relative one
// names the same directory wherever the current directory stands.
std::string WorkDirectory() {
    std::string directory = AnchorPath(g_settings.WorkPath);
    if (directory.back() != '\\') directory += '\\';
    return directory + kWorkDirectoryName;
}

void EmptyWorkDirectory() {
    const std::string directory = WorkDirectory();
    const std::string pattern = directory + "*.*";
    const std::string bare = WithoutFinalSeparator(directory);
    // Another running copy that shares the Windows directory may have files
    // open from here: then the directory is left as it is.
    if (!DosClaimDirectory(bare.c_str())) return;
    // Each pass searches anew: the file found last is gone.  A file that
    // cannot be deleted ends the emptying.
    for (;;) {
        FindData found{};
        if (DosFindFirst(pattern.c_str(), kAttrNormal, &found) != 0) break;
        const std::string name = found.name;  // lower-cased by the search
        DosFindClose(&found);
        ShowStatus("Deleting:  " + name);
        if (DosUnlink((directory + name).c_str()) != 0) break;
    }
    // The work directory must not be the current directory when removed.
    DosChDir("\\");
    if (DosRmDir(bare.c_str()) == 0) ShowStatus("Removing work directory.");
    DosLeaveDirectory(bare.c_str());
}
