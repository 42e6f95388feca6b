// A driver for tests: acts on the window model as a user would (clicks,
// typing, keys, list selections) and reads back what a user would see.
//
// Modal dialogs run their own loop inside DialogBox; a test queues the
// actions that answer them beforehand with OnDialog, and each action runs
// when a modal loop has nothing else to do.  When the queue is empty the
// dialog gets its end-of-input answer, as a headless run at the end of its
// input would.  Message boxes are answered from AnswerBox (else their
// default button) and all of them are kept in Boxes().
//
// Reset() installs the driver's backend: headless output is kept (Output())
// instead of written, and input comes only from SetInput, never from the
// process's standard input.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/window.h"

namespace test_driver {

// Destroys every window and resets the queue, the desktop (640 x 480), the
// idle handler, the error-box flag, the scripts, the logs and the input.
void Reset();

// Headless answer lines for dialogs and message boxes, and what the headless
// backend wrote.
void SetInput(const std::string& lines);
void SetInteractive(bool interactive);
std::string Output();
void ClearOutput();

// Scripted answers.
using DialogAction = std::function<void(HWND dialog)>;
void OnDialog(DialogAction action);
// As OnDialog, for a dialog of that template; any other dialog reaching the
// action fails the expectation (recorded in Failures()) and gets its
// end-of-input answer.
void OnDialog(const char* templateName, DialogAction action);
// The action runs when the application's own loop (GetMessage) is idle.
void WhenIdle(std::function<void()> action);
void AnswerBox(int button);
size_t PendingActions();
const std::vector<std::string>& Failures();

struct ShownBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT style;
};
const std::vector<ShownBox>& Boxes();

// Finding windows.
HWND FindWindowByCaption(const char* caption);
// The most recently created live dialog of that template ("#111").
HWND FindDialog(const char* templateName);
const char* TemplateOf(HWND dialog);

// Acting on controls (synchronously, through the controls' own handling).
void Click(HWND dialog, int id);
void Type(HWND dialog, int id, const char* text);  // replaces the edit box's text, key by key
void SelectEntry(HWND dialog, int listId, int index, bool control = false, bool shift = false);
// Selects the entry with that text (or name part before a tab); false when
// there is none.
bool SelectEntry(HWND dialog, int listId, const char* text, bool control = false);
void DoubleClickEntry(HWND dialog, int listId, int index);
void ScrollLine(HWND dialog, int scrollBarId, bool up);
void Close(HWND dialog);  // the system menu's Close
// Posts a key (with modifiers) to the focus window, or `window` when no
// window of its dialog has the focus, and delivers every posted message.
void PressKey(HWND window, UINT virtualKey, bool shift = false, bool control = false, bool alt = false);
// Delivers posted messages (through IsDialogMessage of their dialog) until
// the queue is empty or holds only the quit message.
void Pump();

// Reading what shows.
std::string Text(HWND dialog, int id);
bool Checked(HWND dialog, int id);
bool Enabled(HWND dialog, int id);
bool Visible(HWND dialog, int id);
bool Focused(HWND dialog, int id);
std::vector<std::string> ListEntries(HWND dialog, int listId);
std::vector<int> ListSelection(HWND dialog, int listId);
std::vector<int> ListTabStops(HWND dialog, int listId);
RECT WindowRect(HWND window);
RECT ControlRect(HWND dialog, int id);  // screen coordinates

// Painting: the colour recorded last at a client point of the window, or
// `none` when nothing was drawn there.
COLORREF PaintedColorAt(HWND window, int x, int y, COLORREF none = 0xFFFFFFFFu);
const std::vector<FillRecord>& Fills(HWND window);
int LiveGdiObjects();
int LiveDeviceContexts();

}  // namespace test_driver
