// The headless backend: how a dialog is printed, how answer lines act on it,
// and how the progress window and quiet mode show on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "platform/window_model.h"
#include "resources/dialog_ids.h"
#include "tests/support/test_driver.h"

namespace {

// Every WM_COMMAND id that Ends, AskOverwrite or the letter test's procedure receives is appended
// here in arrival order; each fixture clears it in SetUp, so a test compares only the presses its
// own input caused.
std::vector<int> g_commands;
// Receives the Rename edit's text when the prompt accepts a rename; GetDlgItemText is bounded by
// sizeof g_name. Cases that expect "" rely on it being emptied before each dialog.
char g_name[100];

// The File Exists prompt as its procedure behaves: Rename needs two characters.
BOOL AskOverwrite(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    // Filling the text and the edit here is what makes the printed dialog show the question line
    // and "edit 100: docs\a.txt" before any answer is read.
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, kFileExistsText, "Member file docs\\a.txt already exists.  Overwrite?");
        SetDlgItemText(dialog, kFileExistsNameEdit, "docs\\a.txt");
        return TRUE;
    }
    // Anything but a command is reported as unhandled, so the dialog's own default handling
    // applies.
    if (message != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam);
    g_commands.push_back(id);
    // Any id from kFileExistsYes to kFileExistsAbort inclusive ends the dialog with that same id;
    // Rename is tested separately because it may leave the prompt open.
    if (id >= kFileExistsYes && id <= kFileExistsAbort) EndDialog(dialog, id);
    // Rename copies the edit first and ends only for two or more characters. With input "r x\nr
    // xy\n", g_name becomes "x" and the prompt stays open; the next line overwrites it with "xy"
    // and ends.
    if (id == kFileExistsRename) {
        GetDlgItemText(dialog, kFileExistsNameEdit, g_name, sizeof g_name);
        if (std::strlen(g_name) >= 2) EndDialog(dialog, kFileExistsRename);
    }
    return TRUE;
}

// Records every command but ends only on the five listed ids. Any other press leaves the dialog
// open, so tests can see which control an answer reached without closing it.
BOOL Ends(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam);
    g_commands.push_back(id);
    if (id == IDOK || id == IDCANCEL || id == kConfigureOk || id == kConfigureSaveOpts || id == kRunFileRun) EndDialog(dialog, id);
    return TRUE;
}

// The driver is reset both before and after each test, so scripted input, captured output and
// dialog hooks never carry over.
class HeadlessDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        test_driver::Reset();
        g_commands.clear();
        g_name[0] = 0;
    }
    void TearDown() override { test_driver::Reset(); }
};

TEST_F(HeadlessDialogs, FileExistsPrintsItsTextsAndButtons) {
    test_driver::SetInput("y\n");
    EXPECT_EQ(DialogBoxParam(1, "#111", nullptr, AskOverwrite, 0), kFileExistsYes);
    EXPECT_EQ(test_driver::Output(),
              "-- File Exists. --\n"
              "  Member file docs\\a.txt already exists.  Overwrite?\n"
              "  edit 100: docs\\a.txt\n"
              "  buttons: [y] Yes  [n] No  [a] Abort  [o] Overwrite All  [r] Rename to ->\n");
}

TEST_F(HeadlessDialogs, AnswersByLetterCaptionOrShortcut) {
    struct Case {
        const char* input;
        int result;
        const char* name;
    } cases[] = {
        {"n\n", kFileExistsNo, ""},
        {"Overwrite All\n", kFileExistsOverwriteAll, ""},
        {"abort\n", kFileExistsAbort, ""},
        {"r new\\b.txt\n", kFileExistsRename, "new\\b.txt"},
        {"r x\nr xy\n", kFileExistsRename, "xy"},                // one character keeps the prompt open
        {"type other.txt\nRename to ->\n", kFileExistsRename, "other.txt"},
        {"bogus\nq\n", kFileExistsNo, ""},                   // not understood; then the end of input: No
        {"", kFileExistsNo, ""},
        {"esc\n", kFileExistsNo, ""},                        // Escape leaves the prompt open
    };
    // Input and output accumulate in the driver, so each case starts from a reset and an empty
    // name.
    for (const Case& c : cases) {
        test_driver::Reset();
        g_name[0] = 0;
        test_driver::SetInput(c.input);
        EXPECT_EQ(DialogBoxParam(1, "#111", nullptr, AskOverwrite, 0), c.result) << c.input;
        EXPECT_STREQ(g_name, c.name) << c.input;
    }
}

TEST_F(HeadlessDialogs, ListsChecksAndEditBoxes) {
    // The owner has no procedure and only gives #909 a parent. The hook runs when #909 appears: it
    // fills the list out of order, checks On Exit and queues the answers.
    HWND owner = CreateDialog(1, "#2002", nullptr, nullptr);
    test_driver::OnDialog("#909", [](HWND d) {
        for (const char* e : {"[..]", "[sub]", "[-c-]"}) SendDlgItemMessage(d, kConfigureDirectoryList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e));
        CheckRadioButton(d, kConfigureCleanOnStartup, kConfigureCleanNever, kConfigureCleanOnExit);
        test_driver::SetInput("select sub\ntype c:\\temp\nq\nSave Opts.\n");
    });
    // The expected listing is [-c-], [..], [sub], which is byte order: '-' is 0x2D and '.' is
    // 0x2E.
    EXPECT_EQ(DialogBox(1, "#909", owner, Ends), kConfigureSaveOpts);
    // A modal dialog is destroyed once DialogBox returns, so looking it up afterwards finds
    // nothing.
    HWND gone = test_driver::FindDialog("#909");
    EXPECT_EQ(gone, nullptr);
    std::string out = test_driver::Output();
    EXPECT_NE(out.find("-- Configure --\n"), std::string::npos);
    EXPECT_NE(out.find("  list 103:\n      [-c-]\n      [..]\n      [sub]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("    * [sub]\n"), std::string::npos) << out;  // shown again with the selection
    // Items side by side share a line.
    EXPECT_NE(out.find("  [ ] [o] Overwrite Existing Files  (*) On Exit\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  [ ] [m] Multitask Cooperatively  MT Factor:  edit 104: \n"), std::string::npos) << out;
    EXPECT_NE(out.find("  %a = archive name      %d = date\n  %n = archive name w/o trailing numbers\n"),
              std::string::npos);
    EXPECT_NE(out.find("  -- Change Path --\n"), std::string::npos);
    EXPECT_NE(out.find("  edit 100: c:\\temp\n"), std::string::npos);
    EXPECT_NE(out.find("[q] Quiet"), std::string::npos);
    // select (103 notifies), type (100 changes), q (the check box), Save Opts.
    EXPECT_EQ(g_commands, (std::vector<int>{kConfigureDirectoryList, kConfigurePathEdit, kConfigureQuiet, kConfigureSaveOpts}));
}

TEST_F(HeadlessDialogs, DisabledAndUnknownAnswersAreExplained) {
    // Answers are applied directly, not through the message loop. The Pump afterwards proves that
    // none of them (a disabled button, a missing entry, an unknown word) delivered a command.
    HWND main = CreateDialog(1, "#2002", nullptr, Ends);
    ShowWindow(main, SW_SHOW);
    Headless().ApplyAnswer(main, "g");
    Headless().ApplyAnswer(main, "select nothing");
    Headless().ApplyAnswer(main, "flibber");
    std::string out = test_driver::Output();
    EXPECT_NE(out.find("\"Go!\" is not available now."), std::string::npos);
    EXPECT_NE(out.find("No entry \"nothing\""), std::string::npos);
    EXPECT_NE(out.find("? \"flibber\""), std::string::npos);
    test_driver::Pump();
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(HeadlessDialogs, MainWindowTakesAnswersWhileTheLoopIsIdle) {
    HWND main = CreateDialog(1, "#2002", nullptr, Ends);
    SetWindowText(main, "Brindlemoor");
    ShowWindow(main, SW_SHOW);
    test_driver::SetInput("exit\n");
    MSG msg;
    // With the main window shown and nothing queued, GetMessage takes the next input line.
    // IsDialogMessage then turns "exit" into the Exit button by the word on its face, with no
    // letter needed.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_TRUE(IsDialogMessage(main, &msg));
    EXPECT_EQ(g_commands, (std::vector<int>{199}));  // the Exit button by the word on its face
    EXPECT_EQ(test_driver::Output().rfind("-- Brindlemoor --\n", 0), 0u);
    EXPECT_NE(test_driver::Output().find("  Exit  [c] Configure"), std::string::npos);
    EXPECT_NE(test_driver::Output().find("[m] Member Files (off)"), std::string::npos);
    // Once input is exhausted and no idle handler is set, GetMessage returns false as if the
    // application had been told to quit.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));  // end of input, no idle handler: quit
}

TEST_F(HeadlessDialogs, MinimisedMainWindowStillShowsAndAnswers) {
    HWND main = CreateDialog(1, "#2002", nullptr, Ends);
    SetWindowText(main, "Brindlemoor");
    // SW_SHOW after SW_MINIMIZE leaves the window iconic, yet it is still described and still
    // answers by caption.
    ShowWindow(main, SW_MINIMIZE);  // as a quiet run leaves it
    ShowWindow(main, SW_SHOW);
    EXPECT_TRUE(IsIconic(main));
    EXPECT_NE(DescribeDialog(main).find("[c] Configure"), std::string::npos);
    test_driver::SetInput("Configure\n");
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    IsDialogMessage(main, &msg);
    EXPECT_EQ(g_commands, (std::vector<int>{112}));
}

TEST_F(HeadlessDialogs, TerminalPromptsWithTheCaption) {
    // In interactive mode the prompt is the dialog caption followed by "> ", and "c" presses
    // Cancel.
    test_driver::SetInteractive(true);
    test_driver::SetInput("c\n");
    EXPECT_EQ(DialogBox(1, "#5005", nullptr, Ends), IDCANCEL);
    EXPECT_NE(test_driver::Output().find("Run File> "), std::string::npos);
}

TEST_F(HeadlessDialogs, ControlCharactersNeverReachATerminal) {
    test_driver::SetInteractive(true);
    // On a terminal, the escape and bell bytes in a message become '?', so a file name cannot send
    // terminal sequences. Piped output is written byte for byte.
    MessageBox(nullptr, "Cannot create file:  a\x1b]0;pwned\x07.txt.", "ERROR", 0x30);
    EXPECT_EQ(test_driver::Output(), "[ERROR] Cannot create file:  a?]0;pwned?.txt.\n");
    test_driver::SetInteractive(false);
    test_driver::ClearOutput();
    MessageBox(nullptr, "a\x1b.txt\nnext", "ERROR", 0x30);  // piped: exactly as formed
    EXPECT_EQ(test_driver::Output(), "[ERROR] a\x1b.txt\nnext\n");
}

TEST_F(HeadlessDialogs, NarrowedPanelIsNotShown) {
    HWND d = CreateDialog(1, "#808", nullptr, Ends);
    SetDlgItemText(d, kMemberFilesInfoName, "README.TXT");
    EXPECT_NE(DescribeDialog(d).find("README.TXT"), std::string::npos);
    RECT r = test_driver::WindowRect(d);
    // Shrinking the width to 61 percent (for example 200 units to 122) hides the side panel, so
    // neither the member name nor its Association label is described.
    SetWindowPos(d, nullptr, 0, 0, (r.right - r.left) * 61 / 100, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(DescribeDialog(d).find("README.TXT"), std::string::npos);
    EXPECT_EQ(DescribeDialog(d).find("Association:"), std::string::npos);
}

// Never ends by itself, whatever it is told.
BOOL Deaf(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG || message == WM_COMMAND; }

// The odd input includes every answer verb with bad or missing arguments, control bytes and a
// 5000-character line. Whatever it does, each dialog must end (#111 with No, the others with
// Cancel) and leave its owner enabled.
TEST_F(HeadlessDialogs, EveryDialogEndsWhateverTheInput) {
    std::string odd = "\n?\nselect\nselect \nopen [..]\nunselect x\ntype\nr\nr \nenter\nesc\nclose\n\x01\x02\n" +
                      std::string(5000, 'z') + "\nSave Opts.\nbutton\n";
    for (const char* name : {"#2002", "#3003", "#4004", "#5005", "#6006", "#7007", "#707", "#808", "#909", "#111"}) {
        test_driver::Reset();
        test_driver::SetInput(odd);
        HWND owner = CreateDialog(1, "#2002", nullptr, nullptr);
        int result = DialogBox(1, name, owner, Deaf);
        EXPECT_EQ(result, std::string(name) == "#111" ? kFileExistsNo : IDCANCEL) << name;
        // Looking up "#2002" finds the owner itself, since the owner is also a #2002 dialog.
        EXPECT_EQ(test_driver::FindDialog(name), std::string(name) == "#2002" ? owner : nullptr) << name;
        EXPECT_TRUE(IsWindowEnabled(owner)) << name;
    }
}

// Selecting c.txt twice keeps it selected rather than toggling it, and unselect clears only a.txt,
// so index 2 alone remains. The final "c" presses Cancel, whose handler reads the selection before
// ending.
TEST_F(HeadlessDialogs, SelectAndUnselectInAMultipleSelectionList) {
    test_driver::OnDialog([](HWND d) {
        for (const char* e : {"a.txt\t1 / 2", "b.txt\t3 / 4", "c.txt\t5 / 6"}) {
            SendDlgItemMessage(d, kMemberFilesToExtract, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(e));
        }
        test_driver::SetInput("select a.txt\nselect c.txt\nselect c.txt\nunselect a.txt\nc\n");
    });
    // Static because the procedure is a captureless lambda converted to a function pointer, so it
    // cannot capture a local.
    static std::vector<int> selection;
    EXPECT_EQ(DialogBox(1, "#808", nullptr, [](HWND d, UINT m, WPARAM w, LPARAM) -> BOOL {
                  if (m == WM_COMMAND && LOWORD(w) == IDCANCEL) {
                      selection = test_driver::ListSelection(d, kMemberFilesToExtract);
                      EndDialog(d, IDCANCEL);
                  }
                  return m == WM_INITDIALOG || m == WM_COMMAND;
              }),
              IDCANCEL);
    EXPECT_EQ(selection, (std::vector<int>{2}));
}

class HeadlessProgress : public ::testing::Test {
protected:
    void SetUp() override { test_driver::Reset(); }
    void TearDown() override { test_driver::Reset(); }
    // What a progress procedure does with a report.
    static void Report(HWND progress, const char* status, const char* overall) {
        if (status) SetDlgItemText(progress, kProgressStatus, status);
        if (overall) SetDlgItemText(progress, kProgressOverallText, overall);
    }
};

TEST_F(HeadlessProgress, EachNewStatusLineOnceWhenPiped) {
    HWND progress = CreateDialog(1, "#3003", nullptr, nullptr);
    // Piped, a line is printed only when the status text changes to new, non-blank text, prefixed
    // by the percentage at that moment. " 42%" alone and the repeated status print nothing.
    // "Exploding a.exe" is set before "100%", so it prints with 42.
    Report(progress, " ", "  0%");
    Report(progress, "Inflating readme.txt", nullptr);
    Report(progress, nullptr, " 42%");
    Report(progress, "Inflating readme.txt", nullptr);
    Report(progress, "Exploding a.exe", "100%");
    DestroyWindow(progress);
    EXPECT_EQ(test_driver::Output(), "  0% Inflating readme.txt\n 42% Exploding a.exe\n");
}

TEST_F(HeadlessProgress, OneLineRedrawnOnATerminal) {
    test_driver::SetInteractive(true);
    HWND progress = CreateDialog(1, "#3003", nullptr, nullptr);
    Report(progress, "Inflating readme.txt", "  5%");
    DestroyWindow(progress);
    std::string out = test_driver::Output();
    // A carriage return goes back to the line start and ESC [K clears what an older, longer line
    // left.
    EXPECT_NE(out.find("\r  5% Inflating readme.txt\x1b[K"), std::string::npos);
    EXPECT_EQ(out.back(), '\n');  // the line is finished when the window closes
}

TEST_F(HeadlessProgress, QuietModeShowsOnlyTheCaptionPercentage) {
    HWND main = CreateDialog(1, "#2002", nullptr, nullptr);
    SetWindowText(main, "Brindlemoor");
    ShowWindow(main, SW_SHOW);
    // Once the window is minimised, each new caption is printed once. The repeated 42% and the
    // return to the plain title print nothing.
    ShowWindow(main, SW_MINIMIZE);
    SetWindowText(main, "Brindlemoor - 0%");
    SetWindowText(main, "Brindlemoor - 42%");
    SetWindowText(main, "Brindlemoor - 42%");
    SetWindowText(main, "Brindlemoor");
    EXPECT_EQ(test_driver::Output(), "Brindlemoor - 0%\nBrindlemoor - 42%\n");
    EXPECT_TRUE(IsIconic(main));
}

TEST_F(HeadlessProgress, ExplicitStatusCall) {
    // The percentage is right-aligned in three columns before the status text, matching the
    // progress lines above.
    HeadlessShowStatus("Checking a.zip", 7);
    EXPECT_EQ(test_driver::Output(), "  7% Checking a.zip\n");
}

}  // namespace

// Every "[l] Label" a dialog prints is a promise: answering l presses the
// control with that label.  Two controls of one dialog may share a letter
// (Configure's OK and Overwrite Existing Files); only one of them may show it.
TEST_F(HeadlessDialogs, EachPrintedLetterPressesTheControlItStandsBeside) {
    for (const char* name : {"#2002", "#808", "#909", "#111", "#707", "#3003", "#4004", "#5005", "#6006", "#7007"}) {
        SCOPED_TRACE(name);
        HWND d = CreateDialog(1, name, nullptr, [](HWND, UINT message, WPARAM wParam, LPARAM) -> BOOL {
            if (message == WM_COMMAND) g_commands.push_back(LOWORD(wParam));
            return message == WM_INITDIALOG || message == WM_COMMAND;
        });
        ASSERT_NE(d, nullptr);
        ShowWindow(d, SW_SHOW);
        const std::string shown = DescribeDialog(d);
        // Every '[' in the description is scanned. Only "[l] Label" forms count: an alphanumeric
        // letter, ']', a space, and then not another '[' (which would mean a check mark precedes a
        // letter).
        for (std::size_t at = shown.find('['); at != std::string::npos; at = shown.find('[', at + 1)) {
            // "[l] " followed by the label; "[x] [e] ..." is a check mark first.
            if (at + 4 >= shown.size() || !std::isalnum(static_cast<unsigned char>(shown[at + 1])) ||
                shown[at + 2] != ']' || shown[at + 3] != ' ' || shown[at + 4] == '[')
                continue;
            // A label ends at the first double space, where a side-by-side item begins, or at the
            // end of the line.
            const std::size_t end = std::min(shown.find("  ", at + 4), shown.find('\n', at + 4));
            const std::string label = shown.substr(at + 4, end - (at + 4));
            // Labels ending " (off)", such as "[m] Member Files (off)", are skipped because their
            // printed text does not match the button face.
            if (label.size() > 6 && label.substr(label.size() - 6) == " (off)") continue;
            g_commands.clear();
            Headless().ApplyAnswer(d, std::string(1, shown[at + 1]));
            test_driver::Pump();
            // Exactly one command proves the letter reached a single control. That control's face,
            // stripped of its shortcut marking, must equal the printed label.
            ASSERT_EQ(g_commands.size(), 1u) << label;
            HWND pressed = GetDlgItem(d, g_commands[0]);
            EXPECT_EQ(window_model::PlainText(ButtonFace(pressed)), label);
        }
        DestroyWindow(d);
    }
}
