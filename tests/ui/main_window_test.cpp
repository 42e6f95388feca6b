// The main window: its buttons, the archive summary and the size it gives the
// window, the Configure copy, quiet mode's caption, Help, About and the way out.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "platform/drop_files.h"
#include "platform/window_model.h"
#include "resources/dialog_ids.h"
#include "state/output_sink.h"
#include "ui/configure.h"
#include "ui/progress_window.h"
#include "ui_session.h"

namespace {

using test_driver::Click;
using test_driver::Enabled;
using test_driver::Text;

// Heights below are whole multiples of it: the status text grows by one kLine for each summary
// line, and its frame stays one kLine taller than the text.
constexpr int kLine = kFontCellHeight;  // the height of one summary line

// Outer height in pixels, taken from the window rectangle the test driver reports, so the frame
// and caption count too.
int Height(HWND window) {
    const RECT r = test_driver::WindowRect(window);
    return r.bottom - r.top;
}

// The window's height as the template gives it, frame and caption included.
int InitialHeight() { return DialogUnitsToPixelsY(89) + kCaptionHeight + 2 * kFrameWidth; }

class MainWindowTest : public UiSession {};

// With no archive open, the summary is one placeholder line and the window keeps its template
// height. Only the buttons that need no archive are enabled.
TEST_F(MainWindowTest, WithoutAnArchiveOnlyTheGeneralButtonsWork) {
    const HWND main = OpenMainWindow();
    EXPECT_EQ(MainWindow, main);
    char caption[32];
    GetWindowText(main, caption, sizeof caption);
    EXPECT_STREQ(caption, "Brindlemoor");
    EXPECT_EQ(Text(main, kMainStatusLine), "<No archive is open.>");
    EXPECT_EQ(Height(main), InitialHeight());
    for (int id : {kMainOpenArchive, kMainExitButton, kMainConfigure, kMainHelp, kMainAbout})
        EXPECT_TRUE(Enabled(main, id)) << id;
    for (int id : {kMainMemberFiles, kMainGo, kMainTryOut}) EXPECT_FALSE(Enabled(main, id)) << id;
    // One line of text in a frame two lines high.
    const RECT text = test_driver::ControlRect(main, kMainStatusLine);
    const RECT frame = test_driver::ControlRect(main, kMainSummaryFrame);
    EXPECT_EQ(text.bottom - text.top, kLine);
    EXPECT_EQ(frame.bottom - frame.top, 2 * kLine);
}

// The expected numbers take the screen as 640 by 480. The top sits at 480 / 4 = 120, and a window
// 400 wide would start at (640 - 400) / 2 = 120.
TEST_F(MainWindowTest, OpensCentredAQuarterDownTheScreen) {
    const HWND main = OpenMainWindow();
    const RECT r = test_driver::WindowRect(main);
    EXPECT_EQ(r.top, 480 / 4);
    EXPECT_EQ(r.left, (640 - (r.right - r.left)) / 2);
}

TEST_F(MainWindowTest, SummaryOfAnOpenArchive) {
    // Two members of 100 and 20 bytes; the summary gives both its sizes as their sum, 120.
    OpenZip("backup.zip", {{"a.txt", std::string(100, 'a')}, {"b.txt", std::string(20, 'b')}});
    std::strcpy(g_settings.ExtractPath, "c:\\unzip\\%a\\");
    const HWND main = OpenMainWindow();
    for (int id : {kMainMemberFiles, kMainGo, kMainTryOut}) EXPECT_TRUE(Enabled(main, id)) << id;

    const std::string summary = Text(main, kMainStatusLine);
    // Backslashes are doubled once for C++ and again for the regex. The free byte count depends on
    // the host disk, so only its digits are matched.
    const std::regex expected(
        "Archive:  c:\\\\backup\\.zip\n\n"
        "Extract Path:  c:\\\\unzip\\\\backup\\\\\n"
        "TryOut Path:  c:\\\\\n\n"
        "Compressed Size:  120\n"
        "Uncompressed Size:  120\n\n"
        "[0-9]+ bytes are free on drive c:\\.");
    EXPECT_TRUE(std::regex_match(summary, expected)) << summary;
    // The summary has nine lines, counting its three blank ones, in place of the one placeholder
    // line. That makes the window 9 - 1 = 8 lines taller, with the text 9 lines and the frame 10
    // lines high.
    EXPECT_EQ(Height(main), InitialHeight() + 8 * kLine);
    const RECT text = test_driver::ControlRect(main, kMainStatusLine);
    const RECT frame = test_driver::ControlRect(main, kMainSummaryFrame);
    EXPECT_EQ(text.bottom - text.top, 9 * kLine);
    EXPECT_EQ(frame.bottom - frame.top, 10 * kLine);
}

TEST_F(MainWindowTest, OptionalLinesMakeTheWindowTaller) {
    OpenZip("two.zip", {{"a.txt", std::string(100, 'a')}, {"b.txt", std::string(20, 'b')}});
    // Leaves only a.txt chosen, so the space needed is its 100 bytes, while Uncompressed Size
    // still counts both members.
    CurrentArchive.members[1].selected = 0;
    // A try-out path on drive d adds a second free-space line. With the Disk Space Needed line,
    // the summary has 11 lines, 10 more than the placeholder.
    std::strcpy(g_settings.TryOutPath, "d:\\try\\");
    const HWND main = OpenMainWindow();

    const std::string summary = Text(main, kMainStatusLine);
    EXPECT_NE(summary.find("\nUncompressed Size:  120\nDisk Space Needed To Extract:  100\n\n"), std::string::npos)
        << summary;
    // [\s\S]* crosses newlines, which . does not in std::regex. The free-space lines must come
    // last, drive c before drive d.
    const std::regex freeLines("[\\s\\S]*\n\n[0-9]+ bytes are free on drive c:\\.\n[0-9]+ bytes are free on drive d:\\.");
    EXPECT_TRUE(std::regex_match(summary, freeLines)) << summary;
    EXPECT_EQ(Height(main), InitialHeight() + 10 * kLine);
}

TEST_F(MainWindowTest, UnknownCommandIsNotReadyYet) {
    const HWND main = OpenMainWindow();
    // 555 is an id the window does not handle; it answers with exactly one message box and stays
    // open.
    SendMessage(main, WM_COMMAND, 555, 0);
    ASSERT_EQ(test_driver::Boxes().size(), 1u);
    EXPECT_EQ(test_driver::Boxes()[0].text, "Not Ready Yet !");
    EXPECT_EQ(test_driver::Boxes()[0].caption, "Damn !");
    EXPECT_EQ(test_driver::Boxes()[0].style, 0x10u);
    EXPECT_TRUE(IsWindow(main));
}

// Go is disabled here, but a posted WM_COMMAND still reaches the window. Even with
// ExitAfterUnziping set, the window neither closes nor shows a box.
TEST_F(MainWindowTest, GoWithoutAnArchiveDoesNothing) {
    const HWND main = OpenMainWindow();
    g_settings.ExitAfterUnziping = 1;
    PostMessage(main, WM_COMMAND, kMainGo, 0);
    test_driver::Pump();
    EXPECT_TRUE(IsWindow(main));
    EXPECT_TRUE(test_driver::Boxes().empty());
}

TEST_F(MainWindowTest, QuietModeShowsThePercentageInTheCaption) {
    const HWND main = OpenMainWindow();
    // When minimized, the window writes the MSG_SET_PERCENT value into its caption as name, dash
    // and percent, and answers TRUE.
    ShowWindow(main, SW_MINIMIZE);
    EXPECT_EQ(SendMessage(main, MSG_SET_PERCENT, 42, 0), TRUE);
    char caption[64];
    GetWindowText(main, caption, sizeof caption);
    EXPECT_STREQ(caption, "Brindlemoor - 42%");
    // Status texts are taken and ignored.
    EXPECT_EQ(SendMessage(main, MSG_SET_STATUS, 0, reinterpret_cast<LPARAM>("Inflating: a")), TRUE);
    GetWindowText(main, caption, sizeof caption);
    EXPECT_STREQ(caption, "Brindlemoor - 42%");
}

TEST_F(MainWindowTest, AboutBoxClosesOnOkEscAndClose) {
    const HWND main = OpenMainWindow();
    int shown = 0;
    // Each closer gets its own opening of the About box; OnDialog runs the handler when the dialog
    // with template name "#4004" appears.
    const std::function<void(HWND)> closers[] = {
        [](HWND d) { Click(d, IDOK); },
        [](HWND d) { test_driver::PressKey(d, VK_ESCAPE); },
        [](HWND d) { test_driver::Close(d); },
    };
    for (const auto& close : closers) {
        test_driver::OnDialog("#4004", [&](HWND about) {
            EXPECT_EQ(Text(about, kAboutVersionText), "Brindlemoor v2.21");
            char caption[32];
            GetWindowText(about, caption, sizeof caption);
            EXPECT_STREQ(caption, "About");
            ++shown;
            close(about);
        });
        Click(main, kMainAbout);
        // No handler is left pending and no such dialog is open right after Click, so the click
        // returns only once the About box has closed.
        EXPECT_EQ(test_driver::PendingActions(), 0u);
        EXPECT_EQ(test_driver::FindDialog("#4004"), nullptr);
    }
    EXPECT_EQ(shown, 3);
}

TEST_F(MainWindowTest, HelpOpensTheHelpFile) {
    const HWND main = OpenMainWindow();
    Click(main, kMainHelp);
    EXPECT_TRUE(window_model::HelpOpen());
}

TEST_F(MainWindowTest, EnterOpensTheArchiveDialogAndEscEndsTheProgram) {
    const HWND main = OpenMainWindow();
    bool opened = false;
    test_driver::OnDialog("#707", [&](HWND d) {
        opened = true;
        Click(d, IDCANCEL);
    });
    // Enter works as the Open Archive button. Cancelling the "#707" dialog leaves the main window
    // open, while Escape destroys it.
    test_driver::PressKey(main, VK_RETURN);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(IsWindow(main));

    test_driver::PressKey(main, VK_ESCAPE);
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(MainWindowTest, ExitButtonEndsTheProgram) {
    const HWND main = OpenMainWindow();
    // Exit destroys the window and leaves WM_QUIT in the queue, for which GetMessage returns zero.
    Click(main, kMainExitButton);
    EXPECT_FALSE(IsWindow(main));
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));  // the quit message
}

TEST_F(MainWindowTest, ConfigureCancelRestoresPathsButKeepsQuietMode) {
    OpenZip("a.zip", {{"a.txt", "abc"}});
    std::filesystem::create_directories(drives_.C("elsewhere"));
    const HWND main = OpenMainWindow();
    const std::string before = Text(main, kMainStatusLine);
    test_driver::OnDialog("#909", [](HWND d) {
        test_driver::Type(d, kConfigurePathEdit, "\\elsewhere");
        test_driver::PressKey(d, VK_RETURN);
        // Enter in the path edit stores the path at once, completing "\elsewhere" with drive c:
        // and a final backslash.
        EXPECT_STREQ(g_settings.ExtractPath, "c:\\elsewhere\\");
        Click(d, kConfigureQuiet);
        Click(d, kConfigureCreateDirs);
        Click(d, 2);
    });
    Click(main, kMainConfigure);
    // Cancel puts back the extract path and CreateDirs that the dialog had changed. Of the three
    // changes, Quiet alone survives, and ConfigureCancelled is set.
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\");
    EXPECT_EQ(g_settings.CreateDirs, 0);
    EXPECT_EQ(g_settings.Quiet, 1);
    EXPECT_EQ(ConfigureCancelled, 1);
    EXPECT_EQ(Text(main, kMainStatusLine), before);

    // The same changes kept with OK, and the summary follows them.
    test_driver::OnDialog("#909", [](HWND d) {
        test_driver::Type(d, kConfigurePathEdit, "\\elsewhere");
        test_driver::PressKey(d, VK_RETURN);
        Click(d, kConfigureOk);
    });
    Click(main, kMainConfigure);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\elsewhere\\");
    EXPECT_EQ(ConfigureCancelled, 0);
    // OK keeps the path, clears ConfigureCancelled and redraws the summary with the new Extract
    // Path line.
    EXPECT_NE(Text(main, kMainStatusLine).find("Extract Path:  c:\\elsewhere\\\n"), std::string::npos);
}

}  // namespace

// A file dropped on the main window from the desktop (a host path, in any
// case) opens as the Open Archive dialog's OK opens a name; a file that is
// no archive is reported and leaves no archive open.
TEST_F(MainWindowTest, DroppedFileOpensAsAnArchive) {
    // The archive is named in mixed case under c:\arcs; its path comes back in lower case with a
    // DOS drive letter.
    drives_.Write(drives_.C("arcs/Some.ZIP"), test_archives::BuildZip({{"one.txt", "1"}, {"two.txt", "22"}}));
    drives_.Write(drives_.C("notes.txt"), "no archive");
    const HWND main = OpenMainWindow();
    // NewDrop wraps the host path into the drop handle. Posting and then pumping sends the drop
    // through the window's message queue.
    PostMessage(main, WM_DROPFILES, NewDrop({drives_.C("arcs/Some.ZIP").string()}), 0);
    test_driver::Pump();
    ASSERT_TRUE(CurrentArchive.isOpen);
    EXPECT_STREQ(CurrentArchive.path, "c:\\arcs\\some.zip");
    EXPECT_EQ(CurrentArchive.memberCount, 2);
    EXPECT_TRUE(test_driver::Enabled(main, kMainGo));
    // Dropping a file that is no archive closes the open one, disables Go and brings exactly one
    // message box.
    PostMessage(main, WM_DROPFILES, NewDrop({drives_.C("notes.txt").string()}), 0);
    test_driver::Pump();
    EXPECT_FALSE(CurrentArchive.isOpen);
    EXPECT_FALSE(test_driver::Enabled(main, kMainGo));
    EXPECT_EQ(test_driver::Boxes().size(), 1u);
}
