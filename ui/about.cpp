/*
 * Dialog procedure for the About box: on opening it centres itself and shows kVersionLine; any
 * command or a close request ends it with 1.
 */
#include "ui/about.h"

#include "resources/dialog_ids.h"
#include "ui/center_window.h"

namespace {
}

BOOL ABOUTPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(dialog);
            SetDlgItemText(dialog, kAboutVersionText, kVersionLine);
            return TRUE;
        case WM_COMMAND:  // OK, Esc: any command closes the box
        case WM_CLOSE:
            EndDialog(dialog, 1);
            return TRUE;
        default:
            return FALSE;
    }
}
