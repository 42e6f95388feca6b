// The test driver: a backend that answers from scripts before falling back
// to the headless backend on in-memory input, and helpers that act on
// controls the way input does.
#include "tests/support/test_driver.h"

#include <deque>

#include "platform/controls.h"
#include "platform/controls/control_procs.h"
#include "platform/dialog_template.h"
#include "platform/headless.h"
#include "platform/window_model.h"

namespace test_driver {
namespace {

// One queued dialog answer; scripts are consumed in the order they were queued, by whichever modal
// dialog asks next.
struct Scripted {
    std::string templateName;  // empty: any dialog
    DialogAction action;
};

// Installed by Reset through SetBackend; each query first takes from its own queue and otherwise
// hands the call to the headless backend, so an unscripted test behaves as a headless run reading
// DriverIo's input.
class DriverBackend : public DisplayBackend {
public:
    // Runs one queued idle action per wait and reports input, so the application's loop goes round
    // again before the next action runs.
    bool WaitForInput(HWND active) override {
        if (!idle.empty()) {
            auto action = std::move(idle.front());
            idle.pop_front();
            action();
            return true;
        }
        return Headless().WaitForInput(active);
    }

    // The front script is popped before its template is checked, so a mismatch consumes it,
    // records a failure and returns false without running the action; later scripts keep their
    // order either way.
    bool AnswerModal(HWND dialog) override {
        if (!dialogs.empty()) {
            Scripted next = std::move(dialogs.front());
            dialogs.pop_front();
            const char* name = TemplateOf(dialog);
            if (!next.templateName.empty() && next.templateName != name) {
                failures.push_back("expected dialog " + next.templateName + ", got " + name);
                return false;
            }
            next.action(dialog);
            return true;
        }
        return Headless().AnswerModal(dialog);
    }

    // Every box is logged in boxes, scripted or not; a scripted answer also writes a "[caption]
    // text" line to the headless output.
    int MessageBox(HWND owner, const char* text, const char* caption, UINT style) override {
        boxes.push_back({owner, text, caption, style});
        if (!answers.empty()) {
            int answer = answers.front();
            answers.pop_front();
            Headless().Io().Write(std::string("[") + caption + "] " + text + "\n");
            return answer;
        }
        return Headless().MessageBox(owner, text, caption, style);
    }

    void WindowChanged(HWND window) override { Headless().WindowChanged(window); }
    void WindowDestroyed(HWND window) override { Headless().WindowDestroyed(window); }
    void ShowHelp(const char* text) override { Headless().ShowHelp(text); }

    std::deque<Scripted> dialogs;
    std::deque<std::function<void()>> idle;
    std::deque<int> answers;
    std::vector<ShownBox> boxes;
    std::vector<std::string> failures;
};

// A single backend for the process, built on first use; Reset installs this same object again and
// empties its queues, since nothing else clears them between tests.
DriverBackend& Driver() {
    static DriverBackend driver;
    return driver;
}

// The in-memory text the headless backend reads its input from and writes its output to once Reset
// has installed it.
StringHeadlessIo& DriverIo() {
    static StringHeadlessIo io;
    return io;
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

}  // namespace

// Backend and io are installed before the window model is reset, then every queue, log and the io
// are emptied; a test must call this first, because all this state is static and otherwise carries
// over from the previous test.
void Reset() {
    SetBackend(&Driver());
    Headless().SetIo(&DriverIo());
    window_model::Reset();
    Headless().ResetProgress();
    DriverIo().SetInput("");
    DriverIo().SetInteractive(false);
    DriverIo().ClearOutput();
    DriverBackend& d = Driver();
    d.dialogs.clear();
    d.idle.clear();
    d.answers.clear();
    d.boxes.clear();
    d.failures.clear();
    SetDesktopSize(640, 480);
    SetIdleHandler(nullptr);
    ResetErrorBoxShown();
}

void SetInput(const std::string& lines) { DriverIo().SetInput(lines); }
void SetInteractive(bool interactive) { DriverIo().SetInteractive(interactive); }
std::string Output() { return DriverIo().Output(); }
void ClearOutput() { DriverIo().ClearOutput(); }

// An empty template name makes the script match any dialog.
void OnDialog(DialogAction action) { Driver().dialogs.push_back({std::string(), std::move(action)}); }
void OnDialog(const char* templateName, DialogAction action) {
    Driver().dialogs.push_back({templateName, std::move(action)});
}
void WhenIdle(std::function<void()> action) { Driver().idle.push_back(std::move(action)); }
void AnswerBox(int button) { Driver().answers.push_back(button); }
// Counts only the three script queues, not boxes or failures; zero at the end of a test shows
// every scripted answer was used.
size_t PendingActions() { return Driver().dialogs.size() + Driver().idle.size() + Driver().answers.size(); }
const std::vector<std::string>& Failures() { return Driver().failures; }
const std::vector<ShownBox>& Boxes() { return Driver().boxes; }

// Walks the top-level list from its end and returns the first exact caption match; icon titles and
// the desktop are skipped even when their text matches.
HWND FindWindowByCaption(const char* caption) {
    std::vector<HWND> tops = window_model::TopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if ((*it)->className != "IconTitle" && (*it)->className != "Desktop" && (*it)->text == caption) return *it;
    }
    return nullptr;
}

// Keeps the matching window with the highest serial; on equal serials the one found first stays.
HWND FindDialog(const char* templateName) {
    HWND found = nullptr;
    for (HWND w : window_model::AllWindows()) {
        if (w->dialogTemplate && w->dialogTemplate->name == templateName && (!found || w->serial > found->serial)) {
            found = w;
        }
    }
    return found;
}

// Yields "" for a destroyed window or one not built from a template, so callers can always build
// text from the result.
const char* TemplateOf(HWND dialog) {
    return IsWindow(dialog) && dialog->dialogTemplate ? dialog->dialogTemplate->name.c_str() : "";
}

// A missing control is silently ignored.
void Click(HWND dialog, int id) {
    if (HWND c = Item(dialog, id)) SendMessage(c, BM_CLICK, 0, 0);
}

// Selects up to 0xFFFF characters and sends one backspace only when there is text, clearing it;
// each character is then sent as unsigned char so bytes above 127 are not negative codes, and once
// handling a character destroys the edit the rest are dropped.
void Type(HWND dialog, int id, const char* text) {
    HWND edit = Item(dialog, id);
    if (!edit) return;
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    if (GetWindowTextLength(edit) > 0) SendMessage(edit, WM_CHAR, VK_BACK, 0);
    for (const char* p = text; p && *p; ++p) {
        if (IsWindow(edit)) SendMessage(edit, WM_CHAR, static_cast<unsigned char>(*p), 0);
    }
}

void SelectEntry(HWND dialog, int listId, int index, bool control, bool shift) {
    ListBoxClickItem(Item(dialog, listId), index, control, shift);
}

// The first entry equal to the text, or whose part before the first tab equals it, wins:
// "a.txt\t12" matches "a.txt"; shift is never passed, so this never extends a range.
bool SelectEntry(HWND dialog, int listId, const char* text, bool control) {
    std::vector<std::string> entries = ListEntries(dialog, listId);
    std::string wanted = text;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string name = entries[i].substr(0, entries[i].find('\t'));
        if (entries[i] == wanted || name == wanted) {
            SelectEntry(dialog, listId, static_cast<int>(i), control, false);
            return true;
        }
    }
    return false;
}

void DoubleClickEntry(HWND dialog, int listId, int index) { ListBoxDoubleClickItem(Item(dialog, listId), index); }

void ScrollLine(HWND dialog, int scrollBarId, bool up) {
    if (HWND bar = Item(dialog, scrollBarId)) SendMessage(bar, WM_KEYDOWN, up ? VK_UP : VK_DOWN, 0);
}

void Close(HWND dialog) { SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }

// Peeks before removing so that a WM_QUIT stays queued for the application's own GetMessage loop;
// messages for windows of a template dialog go first to IsDialogMessage, and those it handles are
// not dispatched again.
void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT) return;
        PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        HWND dialog = IsWindow(msg.hwnd) ? window_model::DialogOf(msg.hwnd) : nullptr;
        if (dialog && dialog->dialogTemplate && IsDialogMessage(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Modifiers hold only while the posted key is pumped and are then cleared; if nothing has focus or
// the focus sits in another dialog, the key goes to window instead.
void PressKey(HWND window, UINT virtualKey, bool shift, bool control, bool alt) {
    window_model::SetModifiers(shift, control, alt);
    HWND target = GetFocus();
    if (!target || window_model::DialogOf(target) != window_model::DialogOf(window)) target = window;
    PostMessage(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 0);
    Pump();
    window_model::SetModifiers(false, false, false);
}

// The buffer has room for the terminator GetWindowText writes, which is then cut off; a missing
// control gives "".
std::string Text(HWND dialog, int id) {
    HWND c = Item(dialog, id);
    if (!c) return {};
    std::string text(static_cast<size_t>(GetWindowTextLength(c)) + 1, '\0');
    GetWindowText(c, text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != 0; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != 0; }
bool Visible(HWND dialog, int id) { return IsWindowVisible(Item(dialog, id)) != 0; }
// Checking GetFocus first keeps a missing control, whose Item is null, from counting as focused
// when nothing has focus.
bool Focused(HWND dialog, int id) { return GetFocus() && GetFocus() == Item(dialog, id); }

std::vector<std::string> ListEntries(HWND dialog, int listId) {
    std::vector<std::string> entries;
    HWND list = Item(dialog, listId);
    if (!list) return entries;
    LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) entries.push_back(ListEntryText(list, static_cast<int>(i)));
    return entries;
}

// Only LB_GETSEL results above zero count, so negative error returns are not taken as selected.
std::vector<int> ListSelection(HWND dialog, int listId) {
    std::vector<int> selection;
    HWND list = Item(dialog, listId);
    if (!list) return selection;
    LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) selection.push_back(static_cast<int>(i));
    }
    return selection;
}

std::vector<int> ListTabStops(HWND dialog, int listId) { return ListBoxTabStops(Item(dialog, listId)); }

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT ControlRect(HWND dialog, int id) { return WindowRect(Item(dialog, id)); }

// Fills are searched newest first, so the last fill covering the point wins, right and bottom
// edges excluded: with red {0,0,10,10} then blue {5,5,20,20}, (7,7) is blue, (2,2) red and (10,2)
// none.
COLORREF PaintedColorAt(HWND window, int x, int y, COLORREF none) {
    if (!IsWindow(window)) return none;
    const auto& fills = window->fills;
    for (auto it = fills.rbegin(); it != fills.rend(); ++it) {
        if (x >= it->rect.left && x < it->rect.right && y >= it->rect.top && y < it->rect.bottom) return it->color;
    }
    return none;
}

// kNone is static so the returned reference stays valid when the window is gone.
const std::vector<FillRecord>& Fills(HWND window) {
    static const std::vector<FillRecord> kNone;
    return IsWindow(window) ? window->fills : kNone;
}

int LiveGdiObjects() { return window_model::LiveGdiObjects(); }
int LiveDeviceContexts() { return window_model::LiveDeviceContexts(); }

}  // namespace test_driver
