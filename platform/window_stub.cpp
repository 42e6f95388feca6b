// PLACEHOLDER until the window model lands: message boxes go to standard
// error, every other call does nothing.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/window.h"

// Every call here reports nothing done: SendMessage returns 0 and GetMessage returns FALSE, so a
// message loop ends at once.
LRESULT SendMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }
BOOL PostMessage(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL GetMessage(MSG*, HWND, UINT, UINT) { return FALSE; }
BOOL PeekMessage(MSG*, HWND, UINT, UINT, UINT) { return FALSE; }
BOOL TranslateMessage(const MSG*) { return FALSE; }
LRESULT DispatchMessage(const MSG*) { return 0; }
BOOL IsDialogMessage(HWND, MSG*) { return FALSE; }
void PostQuitMessage(int) {}

int MessageBox(HWND, const char* text, const char* caption, UINT style) {
    std::fprintf(stderr, "[%s] %s\n", caption, text);
    // Anything but a yes/no box is answered IDOK after its text is printed to standard error.
    if ((style & 0x0F) != MB_YESNO) return IDOK;
    char line[64];
    // At end of input the box gives its default button: IDNO when MB_DEFBUTTON2 is set, otherwise
    // IDYES.
    if (!std::fgets(line, sizeof line, stdin)) return (style & MB_DEFBUTTON2) ? IDNO : IDYES;
    // Only an answer starting with 'n' or 'N' means IDNO. An empty line or any other text means
    // IDYES.
    return (line[0] == 'n' || line[0] == 'N') ? IDNO : IDYES;
}
HWND GetActiveWindow() { return nullptr; }
// Every dialog reports being cancelled, and modeless creation gives no window.
int DialogBox(HINSTANCE, const char*, HWND, DLGPROC) { return IDCANCEL; }
int DialogBoxParam(HINSTANCE, const char*, HWND, DLGPROC, LPARAM) { return IDCANCEL; }
HWND CreateDialog(HINSTANCE, const char*, HWND, DLGPROC) { return nullptr; }
void EndDialog(HWND, int) {}
BOOL DestroyWindow(HWND) { return FALSE; }
BOOL ShowWindow(HWND, int) { return FALSE; }
BOOL EnableWindow(HWND, BOOL) { return FALSE; }
BOOL IsWindowEnabled(HWND) { return FALSE; }
BOOL IsWindow(HWND) { return FALSE; }
HWND GetDlgItem(HWND, int) { return nullptr; }
void SetDlgItemText(HWND, int, const char*) {}
int GetDlgItemText(HWND, int, char* buffer, int size) {
    // Writes the terminator without checking the buffer pointer, so the caller must pass a real
    // buffer whenever size is positive.
    if (size > 0) buffer[0] = 0;
    return 0;
}
void SetWindowText(HWND, const char*) {}
int GetWindowText(HWND, char* buffer, int size) {
    if (size > 0) buffer[0] = 0;
    return 0;
}
LRESULT SendDlgItemMessage(HWND, int, UINT, WPARAM, LPARAM) { return 0; }
BOOL CheckDlgButton(HWND, int, UINT) { return FALSE; }
UINT IsDlgButtonChecked(HWND, int) { return 0; }
BOOL CheckRadioButton(HWND, int, int, int) { return FALSE; }
// Returns the procedure it was given.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(FARPROC) {}
