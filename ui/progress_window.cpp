// The progress window and its procedure.
//
// The engine reports through three private messages, always sent: the member
// percentage with an optional status line, the overall percentage, and the
// new output name after a Rename in the File Exists prompt.  Each bar is the
// client area of an empty static control painted over directly: red for the
// done part, grey to clear it when the percentage falls (a new member).  A
// bar is painted only when its percentage changes, with at most two fills.
#include "ui/progress_window.h"

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "state/output_sink.h"
#include "state/settings.h"
#include "ui/center_window.h"

namespace {

constexpr COLORREF kBarClear = RGB(192, 192, 192);
constexpr COLORREF kBarDone = RGB(255, 0, 0);
// A report of this value leaves a bar as it is.
constexpr WORD kLeaveBar = 120;

struct Bar {
    HWND control;
    HDC dc;
    int textId;
    WORD last;  // the percentage drawn last; carried from run to run
};

// The starting values 200 and 201 differ from every real report, so the
// first report of the program's first run clears both bars.
Bar g_memberBar{nullptr, nullptr, kProgressMemberText, 200};
Bar g_overallBar{nullptr, nullptr, kProgressOverallText, 201};

HWND g_owner = nullptr;
HBRUSH g_clearBrush = nullptr;
HBRUSH g_doneBrush = nullptr;
bool g_quietRun = false;

void UpdateBar(HWND dialog, Bar& bar, WORD p) {
    if (p == kLeaveBar) return;
    if (bar.last != 0 && p == bar.last) return;
    RECT r{};
    GetClientRect(bar.control, &r);
    if (p < bar.last) FillRect(bar.dc, &r, g_clearBrush);
    if (p != 0) {
        // The width is scaled in 16 bits as the bar always was; a report
        // above 100 paints past the right edge and the fill is clipped.
        r.right = static_cast<WORD>(static_cast<WORD>(r.right) * p) / 100;
        FillRect(bar.dc, &r, g_doneBrush);
    }
    char text[5];
    if (p >= 100) {
        std::strcpy(text, "100%");
    } else {
        text[0] = p < 10 ? ' ' : static_cast<char>('0' + p / 10);
        text[1] = static_cast<char>('0' + p % 10);
        text[2] = '%';
        text[3] = 0;
    }
    SetDlgItemText(dialog, bar.textId, text);
    bar.last = p;
}

void ShowStatus(HWND dialog, LPARAM lParam) {
    if (!lParam) return;
    const char* text = reinterpret_cast<const char*>(lParam);
    SetDlgItemText(dialog, kProgressStatus, text);
}

// The status line keeps its step word ("Inflating ") and takes the new name
// after the first space found from its fourth character on.
void ReplaceName(HWND dialog, const char* newName) {
    char line[200];
    GetDlgItemText(dialog, kProgressStatus, line, sizeof line);
    const std::size_t length = std::strlen(line);
    if (length <= 3 || !newName) return;
    const char* space = std::strchr(line + 3, ' ');
    if (!space) return;
    std::string replaced(line, static_cast<std::size_t>(space - line) + 1);
    replaced += newName;
    SetDlgItemText(dialog, kProgressStatus, replaced.c_str());
}

}  // namespace

BOOL STATUSWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(window);
            return TRUE;
        case MSG_SET_STATUS:
            UpdateBar(window, g_memberBar, LOWORD(wParam));
            ShowStatus(window, lParam);
            return TRUE;
        case MSG_SET_PERCENT:
            UpdateBar(window, g_overallBar, LOWORD(wParam));
            ShowStatus(window, lParam);
            return TRUE;
        case MSG_SET_NEW_NAME:
            ReplaceName(window, reinterpret_cast<const char*>(lParam));
            CenterWindow(window);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == kProgressAbort) {
                AbortRequested = 1;
                return TRUE;
            }
            if (LOWORD(wParam) == kProgressMultitask) {
                // Cooperative multitasking can only be switched off here;
                // the Configure dialog switches it on again.
                g_settings.LastMultitaskingFactor = g_settings.MultitaskingFactor;
                g_settings.MultitaskingFactor = 0;
                CheckDlgButton(window, kProgressMultitask, BST_UNCHECKED);
                EnableWindow(GetDlgItem(window, kProgressMultitask), FALSE);
                EnableWindow(GetDlgItem(window, kProgressAbort), FALSE);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void OpenProgressWindow(HWND owner) {
    g_clearBrush = CreateSolidBrush(kBarClear);
    g_doneBrush = CreateSolidBrush(kBarDone);
    g_owner = owner;
    if (owner) EnableWindow(owner, FALSE);

    g_quietRun = g_settings.Quiet != 0;
    if (g_quietRun) {
        ProgressWindow = MainWindow;
        if (MainWindow) {
            ShowWindow(MainWindow, SW_MINIMIZE);
            InvalidateRect(MainWindow, nullptr, FALSE);
            UpdateWindow(MainWindow);
        }
    } else {
        ProgressWindow = CreateDialog(ProgramInstance, "#3003", owner, STATUSWNDPROC);
        if (ProgressWindow) {
            if (CheckOnly) SetWindowText(ProgressWindow, "Checking CRCs");
            g_memberBar.control = GetDlgItem(ProgressWindow, kProgressMemberBar);
            g_overallBar.control = GetDlgItem(ProgressWindow, kProgressOverallBar);
            g_memberBar.dc = GetDC(g_memberBar.control);
            g_overallBar.dc = GetDC(g_overallBar.control);
            const BOOL multitasking = g_settings.MultitaskingFactor != 0;
            EnableWindow(GetDlgItem(ProgressWindow, kProgressAbort), multitasking);
            CheckDlgButton(ProgressWindow, kProgressMultitask,
                           multitasking ? BST_CHECKED : BST_UNCHECKED);
            EnableWindow(GetDlgItem(ProgressWindow, kProgressMultitask), multitasking);
        }
    }
    SendMessage(ProgressWindow, MSG_SET_STATUS, 0, reinterpret_cast<LPARAM>(" "));
    SendMessage(ProgressWindow, MSG_SET_PERCENT, 0, 0);
}

void CloseProgressWindow() {
    if (g_quietRun) {
        if (MainWindow) {
            SetWindowText(MainWindow, "Brindlemoor");
            InvalidateRect(MainWindow, nullptr, FALSE);
            UpdateWindow(MainWindow);
        }
    } else {
        if (ProgressWindow) {
            ReleaseDC(g_memberBar.control, g_memberBar.dc);
            ReleaseDC(g_overallBar.control, g_overallBar.dc);
            DestroyWindow(ProgressWindow);
        }
        g_memberBar.control = g_overallBar.control = nullptr;
        g_memberBar.dc = g_overallBar.dc = nullptr;
    }
    ProgressWindow = nullptr;
    DeleteObject(g_clearBrush);
    DeleteObject(g_doneBrush);
    g_clearBrush = g_doneBrush = nullptr;
    if (g_owner) EnableWindow(g_owner, TRUE);
    g_owner = nullptr;
}
