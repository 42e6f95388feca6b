// The main window procedure, as far as start-up and the end of the program
// need it: the Exit button (199) and Cancel (2, also Esc and the close box)
// end the program.  The archive buttons and the summary come with the rest
// of the user interface.
#include "ui/main_window.h"

#include "shell/exit.h"

BOOL MAINDLGBOXPROC(HWND, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND: {
            const int id = static_cast<int>(wParam & 0xFFFF);
            if (id == IDCANCEL || id == kMainExitButton) {
                ExitProgram();
                return TRUE;
            }
            return FALSE;
        }
        case WM_CLOSE:
            ExitProgram();
            return TRUE;
        default:
            return FALSE;
    }
}
