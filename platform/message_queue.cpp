// The message queue of the one thread: posted messages, the quit flag, the
// idle handler, and the delivery of messages to window procedures.
#include <cctype>
#include <deque>

#include "platform/backend.h"
#include "platform/window_model.h"

namespace {

// All queue state of the one thread, reached only through Queue() so that it is built on first
// use.
struct QueueState {
    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
    IdleHandler idle = nullptr;
    // Nesting depth of SendMessage, raised for the length of each window-procedure call, so a send
    // made inside a procedure sees a larger SendDepth.
    int sendDepth = 0;
    // Modifier state as last given to SetModifiers; TranslateMessage and GetKeyState read it.
    bool shift = false, control = false, alt = false;
};

QueueState& Queue() {
    static QueueState state;
    return state;
}

bool Matches(const MSG& m, HWND window, UINT first, UINT last) {
    if (window) {
        bool ours = false;
        // With a window filter, a message matches when its window is the filter window or any
        // descendant of it, found by walking the message's parent chain; a message with a null
        // window never passes a filter.
        for (HWND w = m.hwnd; w && IsWindow(w); w = w->parent) ours = ours || w == window;
        if (!ours) return false;
    }
    // A range of 0 to 0 means every message.
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

// Takes the first matching posted message; messages for windows destroyed
// since they were posted are dropped on the way.
bool Take(MSG* msg, HWND window, UINT first, UINT last, bool remove) {
    QueueState& q = Queue();
    for (auto it = q.posted.begin(); it != q.posted.end();) {
        // Only messages whose window has been destroyed are dropped; thread messages with a null
        // window are always kept.
        if (it->hwnd && !IsWindow(it->hwnd)) {
            it = q.posted.erase(it);
            continue;
        }
        if (Matches(*it, window, first, last)) {
            *msg = *it;
            // A peek without removal leaves the message in place for the next call.
            if (remove) q.posted.erase(it);
            return true;
        }
        ++it;
    }
    return false;
}

bool TakeQuit(MSG* msg, bool remove) {
    QueueState& q = Queue();
    // Called only after no posted message matched, so the quit comes after every matching posted
    // message; its exit code travels in wParam.
    if (!q.quitPending) return false;
    *msg = {nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0};
    if (remove) q.quitPending = false;
    return true;
}

}  // namespace

namespace window_model {
int SendDepth() { return Queue().sendDepth; }
void SetModifiers(bool shift, bool control, bool alt) {
    Queue().shift = shift;
    Queue().control = control;
    Queue().alt = alt;
}
void ResetQueue() {
    QueueState& q = Queue();
    q.posted.clear();
    q.quitPending = false;
    q.quitCode = 0;
    q.shift = q.control = q.alt = false;
}
}  // namespace window_model

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) return 0;
    QueueState& q = Queue();
    ++q.sendDepth;
    // Sent messages bypass the queue: the procedure runs at once and its result is returned, and a
    // window without a procedure gets the default one.
    LRESULT result = window->proc ? window->proc(window, message, wParam, lParam)
                                  : window_model::DefaultWindowProc(window, message, wParam, lParam);
    --q.sendDepth;
    return result;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted and queues a thread message, which DispatchMessage later skips.
    if (window && !IsWindow(window)) return FALSE;
    Queue().posted.push_back({window, message, wParam, lParam});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    // Only one flag and one code are kept, so a second call replaces the first exit code.
    Queue().quitPending = true;
    Queue().quitCode = exitCode;
}

void SetIdleHandler(IdleHandler handler) { Queue().idle = handler; }

BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
    // Unlike GetMessage, a peek never waits and never runs the idle handler; it polls the backend
    // once so that fresh input can reach the queue.
    window_model::CollectDestroyed();
    Backend().PollInput();
    bool removing = (remove & PM_REMOVE) != 0;
    if (Take(msg, window, first, last, removing)) return TRUE;
    if (TakeQuit(msg, removing)) return TRUE;
    return FALSE;
}

BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last) {
    QueueState& q = Queue();
    // Idle rounds in a row in which the backend had no input: the idle
    // handler gets a few chances to end the program; if it does not, the
    // loop ends itself rather than spin.
    int idleRounds = 0;
    for (;;) {
        window_model::CollectDestroyed();
        // A WM_QUIT posted through PostMessage also ends the loop by returning FALSE.
        if (Take(msg, window, first, last, true)) return msg->message != WM_QUIT;
        if (TakeQuit(msg, true)) return FALSE;
        if (Backend().WaitForInput(GetActiveWindow())) {
            idleRounds = 0;
            continue;
        }
        // With no input arriving, the handler runs three times, and on the fourth empty round the
        // loop makes up a WM_QUIT with code 0.
        if (q.idle && idleRounds < 3) {
            ++idleRounds;
            q.idle();
            continue;
        }
        *msg = {nullptr, WM_QUIT, 0, 0};
        return FALSE;
    }
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    QueueState& q = Queue();
    UINT key = static_cast<UINT>(msg->wParam);
    int ch = 0;
    if (key >= 'A' && key <= 'Z') {
        // Letters arrive as uppercase key codes and are lowered unless Shift is down; digits,
        // space, backspace, return, escape and tab pass through unchanged, and every other key
        // yields no character.
        ch = q.shift ? static_cast<int>(key) : std::tolower(static_cast<int>(key));
    } else if ((key >= '0' && key <= '9') || key == VK_SPACE || key == VK_BACK || key == VK_RETURN ||
               key == VK_ESCAPE || key == VK_TAB) {
        ch = static_cast<int>(key);
    }
    if (!ch) return FALSE;
    // Alt held, or a system key-down, gives WM_SYSCHAR.
    UINT charMessage = (q.alt || msg->message == WM_SYSKEYDOWN) ? WM_SYSCHAR : WM_CHAR;
    // The character is posted, not sent, so it reaches the window after every message already
    // queued.
    PostMessage(msg->hwnd, charMessage, static_cast<WPARAM>(ch), msg->lParam);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    // Thread messages, which have no window, return 0 without being delivered.
    if (!msg || !IsWindow(msg->hwnd)) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

short GetKeyState(int virtualKey) {
    QueueState& q = Queue();
    bool down = (virtualKey == static_cast<int>(VK_SHIFT) && q.shift) ||
                (virtualKey == static_cast<int>(VK_CONTROL) && q.control) ||
                (virtualKey == static_cast<int>(VK_MENU) && q.alt);
    // A key that is down reads as negative, so callers can test the sign; every key other than
    // Shift, Control and Alt reads as up.
    return down ? static_cast<short>(-128) : 0;
}
