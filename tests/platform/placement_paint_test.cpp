// Rectangles and placement, hit testing, minimised windows, painting records,
// and the small services: cursors, icons, the control library, help, wsprintf.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "tests/support/test_driver.h"

namespace {

// Fixture for the placement tests and also for SmallServices and the help test: the driver is
// reset before and after each test, so windows, focus, cursors and GDI counts from one test never
// reach the next.
class Placement : public ::testing::Test {
protected:
    void SetUp() override { test_driver::Reset(); }
    void TearDown() override { test_driver::Reset(); }
};

// The main dialog (resource "#2002") has no owner, so its origin is taken from the screen's
// corner. Its outer size is the client size plus a frame on each side, plus the caption on top: a
// 358 by 178 client area makes the window 358 + 2 * kFrameWidth wide.
TEST_F(Placement, DialogUnitsBecomePixelsWithFrameAndCaption) {
    HWND main = CreateDialog(1, "#2002", nullptr, nullptr);
    RECT r = test_driver::WindowRect(main);
    EXPECT_EQ(r.left, 8);  // 4 dialog units from the screen's corner
    EXPECT_EQ(r.top, 28);
    EXPECT_EQ(r.right - r.left, 358 + 2 * kFrameWidth);
    EXPECT_EQ(r.bottom - r.top, 178 + 2 * kFrameWidth + kCaptionHeight);
    RECT client{};
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 358);
    EXPECT_EQ(client.bottom, 178);
    // A dialog with an owner is placed from the owner's client corner.
    HWND about = CreateDialog(1, "#4004", main, nullptr);
    RECT a = test_driver::WindowRect(about);
    // The owned dialog's origin is its owner's window corner plus the frame (and, vertically, the
    // caption), offset by 198 across and -110 down. The negative offset puts it above its owner's
    // client corner, and a later test relies on that.
    EXPECT_EQ(a.left, r.left + kFrameWidth + 198);
    EXPECT_EQ(a.top, r.top + kFrameWidth + kCaptionHeight - 110);
    // Controls report screen rectangles and keep them relative to the dialog.
    RECT text = test_driver::ControlRect(main, kMainStatusLine);
    // ControlRect is in screen coordinates: the dialog's left edge, plus the frame, plus the
    // control's 24 pixel offset inside the client area.
    EXPECT_EQ(text.left, r.left + kFrameWidth + 24);
    EXPECT_EQ(text.bottom - text.top, 18);
}

TEST_F(Placement, SetWindowPosMovesAndSizesAsAsked) {
    HWND main = CreateDialog(1, "#2002", nullptr, nullptr);
    RECT before = test_driver::WindowRect(main);
    // With SWP_NOSIZE the 0, 0 size arguments are ignored, so only the position changes and the
    // width stays as before.
    SetWindowPos(main, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT moved = test_driver::WindowRect(main);
    EXPECT_EQ(moved.left, 100);
    EXPECT_EQ(moved.top, 50);
    EXPECT_EQ(moved.right - moved.left, before.right - before.left);
    // SWP_NOMOVE ignores the 0, 0 position, so the left edge stays at 100 from the previous call
    // while the height becomes 260.
    SetWindowPos(main, nullptr, 0, 0, 300, 260, SWP_NOMOVE | SWP_NOZORDER);
    RECT sized = test_driver::WindowRect(main);
    EXPECT_EQ(sized.left, 100);
    EXPECT_EQ(sized.bottom - sized.top, 260);
    HWND text = GetDlgItem(main, kMainStatusLine);
    // Resizing a control leaves its 24 pixel offset inside the dialog unchanged. Its screen left
    // therefore follows the moved dialog to 100 + kFrameWidth + 24.
    SetWindowPos(text, nullptr, 0, 0, 306, 162, SWP_NOMOVE | SWP_NOZORDER);
    RECT t = test_driver::ControlRect(main, kMainStatusLine);
    EXPECT_EQ(t.left, 100 + kFrameWidth + 24);
    EXPECT_EQ(t.bottom - t.top, 162);
    // MoveWindow takes a width and a height, not a right and bottom edge: top 20 plus height 40
    // gives a bottom of 60.
    MoveWindow(main, 10, 20, 30, 40, TRUE);
    EXPECT_EQ(test_driver::WindowRect(main).bottom, 60);
    // The desktop cannot be repositioned, and SetWindowPos reports this by returning false.
    EXPECT_FALSE(SetWindowPos(GetDesktopWindow(), nullptr, 1, 1, 1, 1, 0));
}

TEST_F(Placement, DesktopSizeIsConfigurable) {
    RECT d = test_driver::WindowRect(GetDesktopWindow());
    // The desktop starts at 640 by 480, and SetDesktopSize replaces that. A point at x = 2000 lies
    // outside even the 1024 wide desktop, so it yields no window at all rather than the desktop.
    EXPECT_EQ(d.right, 640);
    EXPECT_EQ(d.bottom, 480);
    SetDesktopSize(1024, 768);
    EXPECT_EQ(test_driver::WindowRect(GetDesktopWindow()).right, 1024);
    POINT off = {2000, 10};
    EXPECT_EQ(WindowFromPoint(off), nullptr);
}

TEST_F(Placement, WindowFromPointFindsControlsWindowsAndTheDesktop) {
    HWND main = CreateDialog(1, "#2002", nullptr, nullptr);
    ShowWindow(main, SW_SHOW);
    RECT go = test_driver::ControlRect(main, kMainGo);
    // WindowFromPoint returns the innermost window: a control over its dialog, and a dialog over
    // the desktop. Visible screen points outside every window return the desktop.
    EXPECT_EQ(WindowFromPoint({go.left + 1, go.top + 1}), GetDlgItem(main, kMainGo));
    RECT r = test_driver::WindowRect(main);
    EXPECT_EQ(WindowFromPoint({r.left + 1, r.top + 1}), main);
    EXPECT_EQ(WindowFromPoint({r.right + 5, r.bottom + 5}), GetDesktopWindow());
    HWND about = CreateDialog(1, "#4004", main, nullptr);
    ShowWindow(about, SW_SHOW);
    RECT a = test_driver::WindowRect(about);
    // The owned dialog's corner has a negative y, which is off the screen, so no window is found
    // there.
    EXPECT_EQ(WindowFromPoint({a.left + 1, a.top + 1}), nullptr);  // it opens above the screen
    // After the move both dialogs cover main's corner. The one created later is on top and wins.
    SetWindowPos(about, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(WindowFromPoint({r.left + 1, r.top + 1}), about);  // the newest is on top
}

TEST_F(Placement, MinimisedWindowIsAnIconWithItsTitleBelow) {
    HWND main = CreateDialog(1, "#2002", nullptr, nullptr);
    SetWindowText(main, "Brindlemoor");
    ShowWindow(main, SW_SHOW);
    RECT normal = test_driver::WindowRect(main);
    ShowWindow(main, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(main));
    RECT icon = test_driver::WindowRect(main);
    EXPECT_EQ(icon.right - icon.left, 32);
    // The caption search of quiet mode: from just below the icon downwards
    // until a window whose top is not 0, which is the icon's title.
    POINT p = {icon.left / 2 + icon.right / 2, icon.bottom + 2};
    HWND title = WindowFromPoint(p);
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title, GetDesktopWindow());
    EXPECT_NE(test_driver::WindowRect(title).top, 0);
    // Text set on the minimised window shows up in the separate title window, so a progress figure
    // in the caption reaches the title under the icon.
    SetWindowText(main, "Brindlemoor - 42%");
    char text[40];
    GetWindowText(title, text, sizeof text);
    EXPECT_STREQ(text, "Brindlemoor - 42%");
    // The title window accepts invalidation and an immediate update like any other window.
    EXPECT_TRUE(InvalidateRect(title, nullptr, FALSE));
    EXPECT_TRUE(UpdateWindow(title));
    // Size changes while minimised apply to the restored window.
    SetWindowPos(main, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    ShowWindow(main, SW_RESTORE);
    EXPECT_FALSE(IsIconic(main));
    // Restoring destroys the title window, so a handle kept from the search above is no longer
    // valid.
    EXPECT_FALSE(IsWindow(title));
    RECT restored = test_driver::WindowRect(main);
    EXPECT_EQ(restored.left, normal.left);
    EXPECT_EQ(restored.right - restored.left, 400);
}

TEST_F(Placement, FocusAndActivationFollowWindowsAway) {
    HWND main = CreateDialog(1, "#2002", nullptr, nullptr);
    ShowWindow(main, SW_SHOW);
    HWND about = CreateDialog(1, "#4004", main, nullptr);
    ShowWindow(about, SW_SHOW);
    // The newest shown dialog becomes active, with focus on its control 1. Destroying it hands
    // activation back to its owner and focus to the owner's kMainOpenArchive control.
    EXPECT_EQ(GetActiveWindow(), about);
    EXPECT_EQ(GetFocus(), GetDlgItem(about, 1));
    DestroyWindow(about);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), GetDlgItem(main, kMainOpenArchive));
    EnableWindow(GetDlgItem(main, kMainOpenArchive), FALSE);
    EXPECT_EQ(GetFocus(), nullptr);  // a disabled control loses the focus
    // SetFocus on a disabled control returns nullptr and leaves the focus empty.
    EXPECT_EQ(SetFocus(GetDlgItem(main, kMainOpenArchive)), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);  // and cannot take it
}

// Same reset-before-and-after fixture, for the GDI tests, so the live object and device context
// counts start at zero.
class Painting : public ::testing::Test {
protected:
    void SetUp() override { test_driver::Reset(); }
    void TearDown() override { test_driver::Reset(); }
};

TEST_F(Painting, FillsAreRecordedClippedAndLayered) {
    HWND progress = CreateDialog(1, "#3003", nullptr, nullptr);
    HWND bar = GetDlgItem(progress, kProgressMemberBar);
    HDC dc = GetDC(bar);
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // RGB packs red into the low byte, so pure red is 0x0000FF. PaintedColorAt returns colours in
    // the same form.
    EXPECT_EQ(RGB(255, 0, 0), 0x0000FFu);
    RECT r{};
    GetClientRect(bar, &r);
    EXPECT_EQ(r.right, 266);
    FillRect(dc, &r, grey);
    RECT part = r;
    // Integer arithmetic: 266 * 42 / 100 = 111. Red therefore covers columns 0 to 110, and grey
    // starts at column 111.
    part.right = r.right * 42 / 100;
    FillRect(dc, &part, red);
    EXPECT_EQ(test_driver::PaintedColorAt(bar, 0, 0), 0x0000FFu);
    EXPECT_EQ(test_driver::PaintedColorAt(bar, part.right - 1, 0), 0x0000FFu);
    EXPECT_EQ(test_driver::PaintedColorAt(bar, part.right, 0), 0xC0C0C0u);
    // 150 percent is clipped to the control.
    RECT wide = r;
    // 266 * 150 / 100 = 399, which the fill clips to the control's right edge of 266.
    wide.right = r.right * 150 / 100;
    FillRect(dc, &wide, red);
    ASSERT_FALSE(test_driver::Fills(bar).empty());
    EXPECT_EQ(test_driver::Fills(bar).back().rect.right, r.right);
    // A fill that covers the whole client area replaces all earlier recorded fills, so only one
    // remains.
    EXPECT_EQ(test_driver::Fills(bar).size(), 1u);  // the full fill covers the history
    // A control that was never painted reports 0xFFFFFFFF. No RGB value can equal that, because
    // RGB leaves the top byte zero.
    EXPECT_EQ(test_driver::PaintedColorAt(GetDlgItem(progress, kProgressOverallBar), 0, 0), 0xFFFFFFFFu);
    // Everything handed out is given back; stale handles are refused.
    EXPECT_EQ(test_driver::LiveGdiObjects(), 2);
    EXPECT_EQ(test_driver::LiveDeviceContexts(), 1);
    EXPECT_EQ(ReleaseDC(bar, dc), 1);
    EXPECT_EQ(ReleaseDC(bar, dc), 0);
    EXPECT_TRUE(DeleteObject(grey));
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_FALSE(DeleteObject(red));
    EXPECT_EQ(FillRect(dc, &r, red), 0);
    EXPECT_EQ(test_driver::LiveGdiObjects(), 0);
    EXPECT_EQ(test_driver::LiveDeviceContexts(), 0);
}

TEST_F(Painting, TextMetricsAreFixed) {
    HWND main = CreateDialog(1, "#2002", nullptr, nullptr);
    HDC dc = GetWindowDC(GetDlgItem(main, kMainStatusLine));
    // Every character takes a fixed cell, so the narrow "l" and the wide "X" count alike: 4
    // characters give 4 * kFontCellWidth. The width is packed in LOWORD and the height in HIWORD.
    DWORD extent = GetTextExtent(dc, "XlHK", 4);
    EXPECT_EQ(LOWORD(extent), 4 * kFontCellWidth);
    EXPECT_EQ(HIWORD(extent), kFontCellHeight);
    ReleaseDC(GetDlgItem(main, kMainStatusLine), dc);
}

TEST_F(Placement, SmallServices) {
    // Library names are compared ignoring case, and only bwcc.dll loads. Results of 32 or more
    // mean success and smaller values are errors, as with WinExec.
    EXPECT_GE(LoadLibrary("bwcc.dll"), 32u);
    EXPECT_GE(LoadLibrary("BWCC.DLL"), 32u);
    EXPECT_LT(LoadLibrary("other.dll"), 32u);
    HICON icon = LoadIcon(1, "KELPIE");
    EXPECT_NE(icon, 0u);
    HWND main = CreateDialog(1, "#2002", nullptr, nullptr);
    SetWindowIcon(main, icon);
    EXPECT_EQ(GetWindowIcon(main), icon);
    HCURSOR wait = LoadCursor(0, IDC_WAIT);
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    EXPECT_NE(wait, arrow);
    SetCursor(arrow);
    // SetCursor returns the cursor it replaces.
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    char buffer[1024];
    // The return counts the characters written without the terminator. "%%" yields one '%', so
    // "Brindlemoor - 42%" is 17 characters.
    EXPECT_EQ(wsprintf(buffer, "Brindlemoor - %i%%", 42), 17);
    EXPECT_STREQ(buffer, "Brindlemoor - 42%");
    wsprintf(buffer, "Path Is:  %s\nFile Handle Is:  %i ", "c:\\x", -1);
    EXPECT_STREQ(buffer, "Path Is:  c:\\x\nFile Handle Is:  -1 ");
}

TEST_F(Placement, HelpShowsTheShippedTextUntilReleased) {
    // Asking for kelp.hlp prints its text to the driver's output. HELP_QUIT succeeds, and any
    // other help file is refused with false.
    EXPECT_TRUE(WinHelp(nullptr, "kelp.hlp", HELP_INDEX, 0));
    std::string out = test_driver::Output();
    EXPECT_NE(out.find("Brindlemoor Help"), std::string::npos);
    EXPECT_NE(out.find("Try Out"), std::string::npos);
    EXPECT_TRUE(WinHelp(nullptr, "kelp.hlp", HELP_QUIT, 0));
    EXPECT_FALSE(WinHelp(nullptr, "other.hlp", HELP_INDEX, 0));
}

}  // namespace
