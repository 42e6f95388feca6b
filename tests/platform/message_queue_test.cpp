// The message queue: order, filtering, quit, the idle handler and the
// guarantee that the loop never blocks headless.
#include <gtest/gtest.h>

#include "platform/window.h"
#include "tests/support/test_driver.h"

namespace {

// Only WM_USER and above are recorded, which keeps WM_INITDIALOG and other system messages out of
// the comparisons.
std::vector<UINT> g_seen;
BOOL Recorder(HWND, UINT message, WPARAM, LPARAM) {
    if (message >= WM_USER) g_seen.push_back(message);
    return TRUE;
}

class MessageQueue : public ::testing::Test {
protected:
    void SetUp() override {
        test_driver::Reset();
        g_seen.clear();
    }
    void TearDown() override { test_driver::Reset(); }
};

TEST_F(MessageQueue, PostedMessagesArriveInOrderAndQuitComesLast) {
    HWND w = CreateDialog(1, "#4004", nullptr, Recorder);
    ASSERT_NE(w, nullptr);
    PostMessage(w, WM_USER + 1, 0, 0);
    // The quit is posted between two messages, yet WM_USER + 2 is still dispatched: WM_QUIT is
    // delivered only after the queue is drained, carrying exit code 3 in wParam.
    PostQuitMessage(3);
    PostMessage(w, WM_USER + 2, 0, 0);
    MSG msg;
    // PM_NOREMOVE leaves the message in the queue, so the loop below still dispatches it.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageQueue, MessagesForDestroyedWindowsAreDropped) {
    HWND w = CreateDialog(1, "#4004", nullptr, Recorder);
    PostMessage(w, WM_USER + 1, 0, 0);
    DestroyWindow(w);
    EXPECT_FALSE(IsWindow(w));
    // Destroying the window drops its pending message, and later posts are refused. SendMessage to
    // the dead window returns 0.
    EXPECT_FALSE(PostMessage(w, WM_USER + 2, 0, 0));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
}

// Destroys its own window while handling a message, as a modeless dialog may.
BOOL SelfDestroying(HWND window, UINT message, WPARAM, LPARAM) {
    // Returns TRUE only for the message that made it destroy its own window.
    if (message == WM_USER + 9) DestroyWindow(window);
    return message == WM_USER + 9;
}

TEST_F(MessageQueue, WindowsMayBeDestroyedFromWithinAndInChains) {
    // Builds an owner chain top, middle, inner and self; self destroys itself while
    // IsDialogMessage is dispatching to it, and its owner inner survives.
    HWND top = CreateDialog(1, "#2002", nullptr, nullptr);
    HWND middle = CreateDialog(1, "#6006", top, nullptr);
    HWND inner = CreateDialog(1, "#7007", middle, nullptr);
    HWND self = CreateDialog(1, "#4004", inner, SelfDestroying);
    PostMessage(self, WM_USER + 9, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(IsDialogMessage(self, &msg));
    EXPECT_FALSE(IsWindow(self));
    EXPECT_TRUE(IsWindow(inner));
    // Destroying top also destroys middle and inner; a second destroy of the same handle fails.
    EXPECT_TRUE(DestroyWindow(top));  // takes every window it owns, directly or not
    for (HWND w : {top, middle, inner}) EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(MessageQueue, FilterByWindowAndRange) {
    HWND a = CreateDialog(1, "#4004", nullptr, Recorder);
    HWND b = CreateDialog(1, "#4004", nullptr, Recorder);
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(GetDlgItem(b, 1), WM_USER + 3, 0, 0);
    MSG msg;
    // A window filter also matches messages posted to that window's controls, so b's queue yields
    // WM_USER + 2 and then the control's WM_USER + 3. The range filter is inclusive at both ends.
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2);
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));  // a control of b counts as b's
    EXPECT_EQ(msg.message, WM_USER + 3);
    EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER + 5, WM_USER + 9, PM_REMOVE));
    EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_USER, WM_USER + 1, PM_REMOVE));
}

// Counts idle-handler calls; each test sets it to zero before use.
int g_idleCalls = 0;
void QuittingIdle() {
    ++g_idleCalls;
    // Posting quit here makes the waiting GetMessage return FALSE.
    PostQuitMessage(0);
}
void IdleThatDoesNothing() { ++g_idleCalls; }

TEST_F(MessageQueue, IdleLoopEndsThroughTheIdleHandler) {
    g_idleCalls = 0;
    SetIdleHandler(QuittingIdle);
    MSG msg;
    // With an empty queue, GetMessage calls the idle handler once; the handler posts quit, so the
    // call returns FALSE.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(g_idleCalls, 1);
}

TEST_F(MessageQueue, IdleLoopNeverHangsEvenWhenNothingEndsIt) {
    g_idleCalls = 0;
    SetIdleHandler(IdleThatDoesNothing);
    MSG msg;
    // Even when the handler posts nothing, or no handler is set, GetMessage returns FALSE with
    // WM_QUIT rather than waiting forever.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_GE(g_idleCalls, 1);
    SetIdleHandler(nullptr);
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
}

TEST_F(MessageQueue, ScriptedIdleActionsRunBeforeTheIdleHandler) {
    g_idleCalls = 0;
    SetIdleHandler(QuittingIdle);
    HWND w = CreateDialog(1, "#4004", nullptr, Recorder);
    // The scripted action runs before the idle handler and posts a message, so the first
    // GetMessage returns it with no idle call. The second finds the queue empty and falls to
    // QuittingIdle.
    test_driver::WhenIdle([w] { PostMessage(w, WM_USER + 7, 0, 0); });
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 7);
    EXPECT_EQ(g_idleCalls, 0);
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
}

TEST_F(MessageQueue, TranslateTurnsKeysIntoCharacters) {
    HWND w = CreateDialog(1, "#4004", nullptr, Recorder);
    // The fields are filled in order as window, message, wParam and lParam. The 'G' key is
    // translated into a WM_CHAR for lowercase 'g' and posted, while an arrow key yields no
    // character and returns FALSE.
    MSG key = {w, WM_KEYDOWN, 'G', 0};
    EXPECT_TRUE(TranslateMessage(&key));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CHAR);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('g'));
    MSG arrow = {w, WM_KEYDOWN, VK_LEFT, 0};
    EXPECT_FALSE(TranslateMessage(&arrow));
}

}  // namespace
