// Modal and modeless dialogs: creation from templates, the modal loop and its
// end-of-input answers, owner disabling, and the keyboard interface.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls.h"
#include "platform/window.h"
#include "tests/support/test_driver.h"

namespace {

std::vector<int> g_commands;
LPARAM g_initParam = 0;

// Ends on the File Exists buttons only, as the prompt's own procedure does.
BOOL PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        g_initParam = lParam;
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam);
    g_commands.push_back(id);
    if (id >= 103 && id <= 107) EndDialog(dialog, id);
    return TRUE;
}

// Ends on OK and Cancel.
BOOL OkCancelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam);
    g_commands.push_back(id);
    if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
    return TRUE;
}

// Never ends by itself.
BOOL StubbornProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND) g_commands.push_back(LOWORD(wParam));
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        test_driver::Reset();
        g_commands.clear();
        g_initParam = 0;
    }
    void TearDown() override {
        EXPECT_TRUE(test_driver::Failures().empty());
        test_driver::Reset();
    }
};

TEST_F(Dialogs, ModalDialogReturnsTheEndValueAndFreesItsOwner) {
    HWND owner = CreateDialog(1, "#2002", nullptr, nullptr);
    ShowWindow(owner, SW_SHOW);
    bool ownerDisabledMeanwhile = false;
    test_driver::OnDialog("#111", [&](HWND d) {
        ownerDisabledMeanwhile = !IsWindowEnabled(owner);
        EXPECT_EQ(GetActiveWindow(), d);
        test_driver::Click(d, 105);
    });
    EXPECT_EQ(DialogBoxParam(1, "#111", owner, PromptProc, 1234), 105);
    EXPECT_EQ(g_initParam, 1234);
    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(test_driver::FindDialog("#111"), nullptr);
}

TEST_F(Dialogs, AnAlreadyDisabledOwnerStaysDisabled) {
    HWND owner = CreateDialog(1, "#2002", nullptr, nullptr);
    EnableWindow(owner, FALSE);
    test_driver::OnDialog([](HWND d) { test_driver::Click(d, 103); });
    EXPECT_EQ(DialogBoxParam(1, "#111", owner, PromptProc, 0), 103);
    EXPECT_FALSE(IsWindowEnabled(owner));
}

TEST_F(Dialogs, EndOfInputAnswersComeFromTheTemplate) {
    EXPECT_EQ(DialogBoxParam(1, "#111", nullptr, PromptProc, 0), 104);  // File Exists: No
    EXPECT_EQ(g_commands, (std::vector<int>{104}));
    g_commands.clear();
    EXPECT_EQ(DialogBox(1, "#707", nullptr, OkCancelProc), IDCANCEL);
    EXPECT_EQ(g_commands, (std::vector<int>{IDCANCEL}));
}

TEST_F(Dialogs, ADialogThatIgnoresItsEndOfInputAnswerIsEndedByForce) {
    EXPECT_EQ(DialogBox(1, "#909", nullptr, StubbornProc), IDCANCEL);
    EXPECT_EQ(g_commands, (std::vector<int>{IDCANCEL}));
    EXPECT_EQ(test_driver::FindDialog("#909"), nullptr);
}

TEST_F(Dialogs, UnknownTemplateFails) {
    EXPECT_EQ(DialogBox(1, "#9999", nullptr, OkCancelProc), -1);
    EXPECT_EQ(CreateDialog(1, "#9999", nullptr, OkCancelProc), nullptr);
}

TEST_F(Dialogs, ModelessDialogKeepsItsTemplateState) {
    HWND main = CreateDialog(1, "#2002", nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(IsWindowVisible(main));  // shown by its owner later
    EXPECT_FALSE(test_driver::Enabled(main, 114));
    EXPECT_TRUE(test_driver::Enabled(main, 109));
    HWND progress = CreateDialog(1, "#3003", main, nullptr);
    EXPECT_TRUE(IsWindowVisible(progress));  // visible on creation
    EXPECT_EQ(GetParent(progress), main);
    // Two controls share id 102: the lookup finds the first, the member bar.
    HWND bar = GetDlgItem(progress, 102);
    RECT r = test_driver::ControlRect(progress, 102);
    RECT frame = test_driver::WindowRect(progress);
    EXPECT_EQ(r.left - frame.left - kFrameWidth, DialogUnitsToPixelsX(13));
    EXPECT_EQ(r.right - r.left, DialogUnitsToPixelsX(133));
    EXPECT_EQ(GetDlgCtrlID(bar), 102);
    DestroyWindow(main);  // owned windows go with their owner
    EXPECT_FALSE(IsWindow(progress));
}

TEST_F(Dialogs, TextsAndNumbersOfControls) {
    HWND d = CreateDialog(1, "#909", nullptr, nullptr);
    SetDlgItemText(d, 100, "c:\\unzip");
    char buffer[6];
    EXPECT_EQ(GetDlgItemText(d, 100, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "c:\\un");
    SetDlgItemInt(d, 104, 250, FALSE);
    BOOL ok = FALSE;
    EXPECT_EQ(GetDlgItemInt(d, 104, &ok, FALSE), 250u);
    EXPECT_TRUE(ok);
    SetDlgItemText(d, 104, "abc");
    EXPECT_EQ(GetDlgItemInt(d, 104, &ok, FALSE), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetDlgItemText(d, 4242, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(Dialogs, CheckBoxesAndRadioGroups) {
    HWND d = CreateDialog(1, "#909", nullptr, OkCancelProc);
    // Automatic check box flips on a click; the plain one (123) does not.
    test_driver::Click(d, 110);
    EXPECT_TRUE(test_driver::Checked(d, 110));
    test_driver::Click(d, 110);
    EXPECT_FALSE(test_driver::Checked(d, 110));
    test_driver::Click(d, 123);
    EXPECT_FALSE(test_driver::Checked(d, 123));
    EXPECT_EQ(g_commands, (std::vector<int>{110, 110, 123}));
    CheckDlgButton(d, 123, 1);
    EXPECT_TRUE(test_driver::Checked(d, 123));
    // Two radio groups: a click in one leaves the other alone.
    CheckRadioButton(d, 106, 109, 106);
    CheckRadioButton(d, 114, 116, 115);
    test_driver::Click(d, 108);
    EXPECT_TRUE(test_driver::Checked(d, 108));
    EXPECT_FALSE(test_driver::Checked(d, 106));
    EXPECT_TRUE(test_driver::Checked(d, 115));
    test_driver::Click(d, 116);
    EXPECT_TRUE(test_driver::Checked(d, 108));
    EXPECT_FALSE(test_driver::Checked(d, 115));
    // A disabled control does nothing.
    EnableWindow(GetDlgItem(d, 110), FALSE);
    g_commands.clear();
    test_driver::Click(d, 110);
    EXPECT_FALSE(test_driver::Checked(d, 110));
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(Dialogs, EnterPressesTheDefaultButtonAndEscapeCancels) {
    HWND main = CreateDialog(1, "#2002", nullptr, OkCancelProc);
    ShowWindow(main, SW_SHOW);
    test_driver::PressKey(main, VK_RETURN);
    test_driver::PressKey(main, VK_ESCAPE);
    EXPECT_EQ(g_commands, (std::vector<int>{109, IDCANCEL}));
    // Without a default button Enter gives IDOK (Configure applies its path).
    HWND configure = CreateDialog(1, "#909", nullptr, StubbornProc);
    ShowWindow(configure, SW_SHOW);
    g_commands.clear();
    SetFocus(GetDlgItem(configure, 100));
    test_driver::PressKey(configure, VK_RETURN);
    EXPECT_EQ(g_commands, (std::vector<int>{IDOK}));
}

TEST_F(Dialogs, CloseFromTheSystemMenuIsCancel) {
    HWND about = CreateDialog(1, "#4004", nullptr, OkCancelProc);
    test_driver::Close(about);
    EXPECT_EQ(g_commands, (std::vector<int>{IDCANCEL}));
    // The progress window has no system menu: Close does nothing.
    g_commands.clear();
    HWND progress = CreateDialog(1, "#3003", nullptr, OkCancelProc);
    test_driver::Close(progress);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(Dialogs, TabMovesTheFocusAndWraps) {
    HWND d = CreateDialog(1, "#5005", nullptr, OkCancelProc);
    ShowWindow(d, SW_SHOW);
    EXPECT_TRUE(test_driver::Focused(d, 102));  // the first control with a tab stop
    test_driver::PressKey(d, VK_TAB);
    EXPECT_TRUE(test_driver::Focused(d, 180));
    test_driver::PressKey(d, VK_TAB);
    EXPECT_TRUE(test_driver::Focused(d, 2));
    test_driver::PressKey(d, VK_TAB);
    EXPECT_TRUE(test_driver::Focused(d, 102));
    test_driver::PressKey(d, VK_TAB, true);
    EXPECT_TRUE(test_driver::Focused(d, 2));
    // Enter on a focused push button presses it.
    test_driver::PressKey(d, VK_RETURN);
    EXPECT_EQ(g_commands, (std::vector<int>{IDCANCEL}));
}

TEST_F(Dialogs, ArrowsMoveWithinARadioGroupAndTabEntersAtTheCheckedOne) {
    HWND d = CreateDialog(1, "#909", nullptr, OkCancelProc);
    ShowWindow(d, SW_SHOW);
    CheckRadioButton(d, 114, 116, 115);
    SetFocus(GetDlgItem(d, 115));
    test_driver::PressKey(d, VK_DOWN);
    EXPECT_TRUE(test_driver::Focused(d, 116));
    EXPECT_TRUE(test_driver::Checked(d, 116));
    test_driver::PressKey(d, VK_DOWN);  // wraps within the group
    EXPECT_TRUE(test_driver::Focused(d, 114));
    EXPECT_TRUE(test_driver::Checked(d, 114));
    EXPECT_FALSE(test_driver::Checked(d, 116));
    EXPECT_FALSE(test_driver::Checked(d, 106));  // the other group is untouched
    // Tab from the check box before the group lands on its checked button.
    SetFocus(GetDlgItem(d, 1112));
    test_driver::PressKey(d, VK_TAB);
    EXPECT_TRUE(test_driver::Focused(d, 114));
    test_driver::PressKey(d, VK_TAB);
    EXPECT_TRUE(test_driver::Focused(d, 133));
}

TEST_F(Dialogs, MnemonicsPressTheirControl) {
    HWND main = CreateDialog(1, "#2002", nullptr, OkCancelProc);
    ShowWindow(main, SW_SHOW);
    test_driver::PressKey(main, 'C');                // plain letter: Configure
    test_driver::PressKey(main, 'G');                // Go! is disabled: nothing
    EXPECT_EQ(g_commands, (std::vector<int>{112}));
    // In an edit box plain letters are text; Alt+letter still presses.
    HWND open = CreateDialog(1, "#707", nullptr, OkCancelProc);
    ShowWindow(open, SW_SHOW);
    g_commands.clear();
    SetFocus(GetDlgItem(open, 100));
    test_driver::PressKey(open, 'G');
    EXPECT_EQ(test_driver::Text(open, 100), "g");
    test_driver::PressKey(open, 'G', false, false, true);
    EXPECT_EQ(g_commands, (std::vector<int>{100, 114}));  // the edit box's change, then Go!
}

// A picture button whose template caption is the placeholder "Button" has
// no mnemonic: the word drawn on its picture gives it none.
TEST_F(Dialogs, PlaceholderCaptionsHaveNoMnemonic) {
    struct Case {
        const char* dialog;
        UINT key;
        int pressed;  // 0: nothing
    } cases[] = {
        {"#2002", 'X', 0},    // Exit
        {"#808", 'A', 0},     // Add
        {"#3003", 'A', 0},    // Abort
        {"#808", 'L', 107},   // Add A&ll has its letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + static_cast<char>(c.key));
        HWND d = CreateDialog(1, c.dialog, nullptr, StubbornProc);
        ShowWindow(d, SW_SHOW);
        g_commands.clear();
        test_driver::PressKey(d, c.key, false, false, true);
        test_driver::PressKey(d, c.key);
        const std::vector<int> expected = c.pressed ? std::vector<int>{c.pressed, c.pressed} : std::vector<int>{};
        EXPECT_EQ(g_commands, expected);
        DestroyWindow(d);
    }
}

TEST_F(Dialogs, PictureOnlyButtonIsNoCommand) {
    HWND about = CreateDialog(1, "#4004", nullptr, OkCancelProc);
    test_driver::Click(about, 898);
    EXPECT_TRUE(g_commands.empty());
    HWND picture = GetDlgItem(about, 898);
    EXPECT_EQ(BorBtnPictureId(picture, 1), 1898);
    EXPECT_EQ(BorBtnPictureId(picture, 2), 2898);
    EXPECT_EQ(BorBtnPictureId(picture, 3), 0);
    HWND main = CreateDialog(1, "#2002", nullptr, OkCancelProc);
    EXPECT_EQ(BorBtnPictureId(GetDlgItem(main, 114), 1), 1114);
    EXPECT_EQ(BorBtnPictureId(GetDlgItem(main, 114), 6), 6114);
    EXPECT_STREQ(ButtonFace(GetDlgItem(main, 199)), "Exit");
    EXPECT_EQ(test_driver::Text(main, 199), "Button");
}

std::vector<WORD> g_scrolls;
BOOL ScrollProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_VSCROLL) g_scrolls.push_back(LOWORD(wParam));
    return message == WM_INITDIALOG;
}

TEST_F(Dialogs, ScrollBarArrowsReportLineSteps) {
    g_scrolls.clear();
    HWND d = CreateDialog(1, "#909", nullptr, ScrollProc);
    test_driver::ScrollLine(d, 113, true);
    test_driver::ScrollLine(d, 113, false);
    EXPECT_EQ(g_scrolls, (std::vector<WORD>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));
    EnableWindow(GetDlgItem(d, 113), FALSE);
    test_driver::ScrollLine(d, 113, true);
    EXPECT_EQ(g_scrolls.size(), 4u);
}

TEST_F(Dialogs, EditBoxSelectionAndTyping) {
    HWND d = CreateDialog(1, "#707", nullptr, OkCancelProc);
    HWND edit = GetDlgItem(d, 100);
    SetWindowText(edit, "archive.zip");
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));  // all
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 11)));
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(8, 11));
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("arj"));
    EXPECT_EQ(test_driver::Text(d, 100), "archive.arj");
    SendMessage(edit, WM_CHAR, VK_BACK, 0);
    SendMessage(edit, WM_CHAR, 'x', 0);
    EXPECT_EQ(test_driver::Text(d, 100), "archive.arx");
    SendMessage(edit, EM_LIMITTEXT, 12, 0);
    SendMessage(edit, WM_CHAR, 'y', 0);
    SendMessage(edit, WM_CHAR, 'z', 0);  // past the limit: refused
    EXPECT_EQ(test_driver::Text(d, 100), "archive.arxy");
    test_driver::Type(d, 100, "c:\\dl\\x\\*.zip");
    EXPECT_EQ(test_driver::Text(d, 100), "c:\\dl\\x\\*.zi");  // still limited
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0));  // no selection
    DWORD start = 9, end = 9;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 12u);
    EXPECT_EQ(end, 12u);
}

// The text is UTF-8 and typed a byte a message: characters go in, are
// stepped over and are removed whole, and the limit never takes half of one.
TEST_F(Dialogs, EditBoxKeepsCharactersWhole) {
    HWND d = CreateDialog(1, "#707", nullptr, OkCancelProc);
    HWND edit = GetDlgItem(d, 100);
    SetWindowText(edit, "");
    test_driver::Type(d, 100, "a\xC3\xA9\xE2\x82\xAC");  // a, e acute, euro sign
    EXPECT_EQ(test_driver::Text(d, 100), "a\xC3\xA9\xE2\x82\xAC");
    SendMessage(edit, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(3, 3)));
    SendMessage(edit, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(test_driver::Text(d, 100), "a\xC3\xA9");
    SendMessage(edit, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(test_driver::Text(d, 100), "a");
    SendMessage(edit, WM_CHAR, 0xA9, 0);  // a continuation byte with no lead
    SendMessage(edit, WM_CHAR, 0xC3, 0);  // a lead byte cut short by a letter
    SendMessage(edit, WM_CHAR, 'b', 0);
    EXPECT_EQ(test_driver::Text(d, 100), "ab");
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    test_driver::Type(d, 100, "a\xC3\xA9\xC3\xA9");  // room for one e acute only
    EXPECT_EQ(test_driver::Text(d, 100), "a\xC3\xA9");
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 3));
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("\xE2\x82\xAC"));  // three bytes: no room
    EXPECT_EQ(test_driver::Text(d, 100), "a");
}

TEST_F(Dialogs, NestedModalDialogsAnswerInTurn) {
    HWND owner = CreateDialog(1, "#2002", nullptr, nullptr);
    static int inner = 0;
    inner = 0;
    test_driver::OnDialog("#6006", [](HWND d) {
        inner = DialogBox(1, "#7007", d, OkCancelProc);
        test_driver::Click(d, IDCANCEL);
    });
    test_driver::OnDialog("#7007", [](HWND d) { test_driver::Click(d, IDCANCEL); });
    EXPECT_EQ(DialogBox(1, "#6006", owner, OkCancelProc), IDCANCEL);
    EXPECT_EQ(inner, IDCANCEL);
    EXPECT_EQ(test_driver::PendingActions(), 0u);
}

}  // namespace
