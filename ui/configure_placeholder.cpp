// PLACEHOLDER until the Configure dialog is built: it closes at once as if
// Cancel had been pressed.  Delete this file when the real procedure lands.
#include "ui/configure.h"

__attribute__((weak)) BOOL CHOOSEEXTRACTPATHPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}
