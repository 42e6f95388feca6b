#include "workflows/exit.h"

#include "catalogue/archive.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "state/program_blocks.h"
#include "state/settings.h"
#include "workflows/work_directory.h"

void ExitProgram() {
    CloseArchive(&CurrentArchive);
    if (g_settings.CleanWorkDirectory == kCleanOnExit) EmptyWorkDirectory();
    // The help viewer of this platform holds nothing open on the help file,
    // so there is nothing to let go of here.
    if (MainWindow) {
        DestroyWindow(MainWindow);
        MainWindow = nullptr;
    }
    if (ProgramIconHandle) {
        DestroyIcon(ProgramIconHandle);
        ProgramIconHandle = 0;
    }
    FreeProgramBlocks();
    PostQuitMessage(0);
}
