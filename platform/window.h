// Windows, messages, dialogs and message boxes.
//
// Windows live in a window model held in memory; a display backend (when
// there is one) draws what the model holds.  The headless backend writes
// message boxes and dialogs to standard error and reads answers from
// standard input.
//
// Message parameters follow the 32-bit packing, because handles are pointers
// here and no longer fit in half of a long parameter:
//   WM_COMMAND  wParam = MAKEWPARAM(id, notification code), lParam = the control (or 0)
//   WM_VSCROLL  wParam = MAKEWPARAM(scroll code, position),  lParam = the scroll bar
// So a dialog procedure takes the id with LOWORD(wParam) and the notification
// with HIWORD(wParam).  Posting WM_COMMAND with a bare id and lParam 0 (as a
// menu or another window does) is the same as a click without a control.
//
// Control styles and messages (buttons, edit boxes, list boxes, scroll bars)
// are in platform/controls.h; drawing in platform/gdi.h.
#pragma once

#include "platform/types.h"

// Word packing.
constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD low, WORD high) { return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(MAKELONG(low, high)); }

struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};
struct POINT {
    int x;
    int y;
};

// Message-box styles and results.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONSTOP = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
// A question whose Yes destroys files the run did not create.  Shown like
// any other box; when no answer can come (the end of unattended input) it
// is answered No, whatever its default button.
inline constexpr UINT MB_DESTROYS_FILES = 0x00100000;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_USER = 0x0400;

// WM_SYSCOMMAND codes.
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_RESTORE = 0xF120;

// Dialog messages.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;

// Virtual keys.  Letters and digits are their upper-case ASCII codes.
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;  // Alt
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_DELETE = 0x2E;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// A dialog procedure; its result says whether it handled the message (and,
// for the program's private messages, is what SendMessage returns).
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using FARPROC = DLGPROC;
// A window procedure: the class procedure of a control or a dialog.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// --- Messages and the queue -------------------------------------------------

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Returns FALSE for WM_QUIT.  Never blocks forever headless: when the queue is
// empty and no further input can come, the idle handler runs (see below); if
// the queue is still empty after it, GetMessage returns a WM_QUIT itself.
BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last);
// Never waits for input.
BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
// Turns a key press into WM_CHAR (WM_SYSCHAR with Alt held), posted.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Keyboard handling of a dialog: Enter presses the default button, Esc gives
// WM_COMMAND IDCANCEL, Tab and Shift+Tab move the focus, Alt+letter (and a
// plain letter where the focus takes no text) presses the control with that
// mnemonic.  Every message meant for the dialog or its controls is handled
// (dispatched) here and TRUE returned; FALSE for messages of other windows.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
void PostQuitMessage(int exitCode);

// The program's answer to "the loop is idle and no input can come": called by
// GetMessage when the queue is empty.  The shell registers ExitProgram-like
// handling here (it posts the quit message).  Null means none.
using IdleHandler = void (*)();
void SetIdleHandler(IdleHandler handler);

// State of the modifier keys (VK_SHIFT, VK_CONTROL, VK_MENU) as the backend
// reported with the last key: negative when down.
short GetKeyState(int virtualKey);

// --- Message boxes ------------------------------------------------------------

// Returns the button pressed.  Headless: "[CAPTION] TEXT" on standard error;
// a Yes/No box reads one answer line.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);
// Whether an error box (OK with the stop or exclamation icon: styles 0x10 and
// 0x30) was shown since the last reset; the process exit status is built from it.
bool ErrorBoxShown();
void ResetErrorBoxShown();
// A failure that shows no error box of its own (selected members left out
// after a Disk Full question) makes the run fail all the same: RunFailed is
// true when it was noted or an error box was shown.  ResetErrorBoxShown
// forgets both.
void NoteRunFailed();
bool RunFailed();
void MessageBeep(UINT type);

// --- Dialogs --------------------------------------------------------------------

// Templates are found by name ("#2002"); an unknown template gives -1 (modal)
// or null (modeless).
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                   LPARAM param);
HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                       LPARAM param);
// Ends a modal dialog with the result once its procedure returns (the loop of
// DialogBox then destroys it); hides a modeless one.
void EndDialog(HWND dialog, int result);

// --- Windows --------------------------------------------------------------------

BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int showCommand);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);  // returns TRUE when it was disabled
BOOL IsWindowEnabled(HWND window);
BOOL IsWindow(HWND window);
HWND GetParent(HWND window);  // the parent of a control, the owner of a top-level window
HWND GetDesktopWindow();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
HWND GetFocus();
HWND SetFocus(HWND window);  // returns the window that had the focus
int GetDlgCtrlID(HWND window);
HWND GetDlgItem(HWND dialog, int id);  // the first control with the id, in template order
void SetDlgItemText(HWND dialog, int id, const char* text);
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// *translated (when not null) tells whether the text was a number.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int size);
int GetWindowTextLength(HWND window);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears every other radio button with an id in first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// --- Placement ------------------------------------------------------------------
//
// Rectangles are in pixels.  The desktop has a fixed size (640 x 480 unless
// set otherwise with SetDesktopSize).  A top-level window's rectangle is in
// screen coordinates; a control's is kept relative to its dialog's client
// area, and GetWindowRect reports it in screen coordinates.  A dialog's
// client area is its template size; its frame adds kFrameWidth on each side
// and its caption kCaptionHeight on top.

inline constexpr int kFrameWidth = 4;
inline constexpr int kCaptionHeight = 20;

// Whether the point lies in the rectangle: its left and top edges included,
// its right and bottom edges not.
BOOL PtInRect(const RECT* rect, POINT point);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
// Coordinates as for the window's rectangle: screen for a top-level window,
// the dialog's client area for a control.  The z-order argument is ignored.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// The visible, enabled-or-not window under a screen point: the deepest
// control, else the topmost top-level window, else the desktop; null off the
// screen.  A minimised window is its icon, with its title just below it.
HWND WindowFromPoint(POINT point);
void SetDesktopSize(int width, int height);

// Dialog units to pixels: the fixed system font cell is 8 x 16 pixels; a
// horizontal dialog unit is a quarter of its width and a vertical one an
// eighth of its height, so one dialog unit is 2 pixels either way.
inline constexpr int kFontCellWidth = 8;
inline constexpr int kFontCellHeight = 16;
constexpr int DialogUnitsToPixelsX(int units) { return units * kFontCellWidth / 4; }
constexpr int DialogUnitsToPixelsY(int units) { return units * kFontCellHeight / 8; }

// --- Painting -------------------------------------------------------------------

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);  // sends WM_PAINT when something is invalid

// --- Procedure instances, cursors, icons, libraries, help -------------------------

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// Cursors and icons are tokens: the program keeps and compares them.  The
// cursor shown is remembered so that a display can draw it.
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(32512);
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(32514);
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);  // returns the previous one
HCURSOR GetCursor();
HICON LoadIcon(HINSTANCE instance, const char* name);  // "KELPIE" is the program icon
BOOL DestroyIcon(HICON icon);
// The icon a window shows when minimised.
HICON SetWindowIcon(HWND window, HICON icon);
HICON GetWindowIcon(HWND window);

// Libraries: the control library ("bwcc.dll") is built in; loading it gives a
// handle of 32 or more.  Any other name gives 2 (file not found).
HINSTANCE LoadLibrary(const char* name);
void FreeLibrary(HINSTANCE library);

// Help: kelp.hlp ships with the program.  HELP_INDEX (and HELP_CONTENTS) shows
// it (headless: on standard error); HELP_QUIT releases it.
inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_CONTENTS = 0x0003;
BOOL WinHelp(HWND window, const char* helpFile, UINT command, DWORD data);

// Formatting as the windowing system offers it: %s %c %d %i %u %x %X %l
// (long modifier) and %%, with flags '-' and '0', width and precision.
// The result is cut at 1023 characters; returns its length.
int wsprintf(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
