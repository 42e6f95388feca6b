// The progress window as a user sees it: bars, percentage texts, the status
// line, the two controls, and the resources it takes and gives back.
#include "ui/progress_window.h"

#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/window.h"
#include "state/output_sink.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "tests/support/test_driver.h"

namespace {

// The member bar paints its filled part red and its cleared part grey; grey is also the value read
// where nothing has been painted.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGrey = RGB(192, 192, 192);

class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        test_driver::Reset();
        ResetProgramState();
        // A nonzero MultitaskingFactor makes the Multitask box start checked and enabled; the 50
        // in LastMultitaskingFactor is there to be overwritten when the box is clicked.
        g_settings.MultitaskingFactor = 100;
        g_settings.LastMultitaskingFactor = 50;
        // These counts of live GDI objects and device contexts are taken before any window opens
        // and compared after it closes, to show nothing is kept.
        gdi_ = test_driver::LiveGdiObjects();
        dcs_ = test_driver::LiveDeviceContexts();
    }
    void TearDown() override {
        // Closes any window a test left open, so the next test's Open starts fresh.
        if (ProgressWindow) CloseProgressWindow();
        ResetProgramState();
    }

    HWND Open() {
        OpenProgressWindow(nullptr);
        EXPECT_NE(ProgressWindow, nullptr);
        return ProgressWindow;
    }
    // MSG_SET_STATUS carries the member percentage in wParam and an optional status text in
    // lParam.
    void Member(int percent, const char* text = nullptr) {
        SendMessage(ProgressWindow, MSG_SET_STATUS, static_cast<WPARAM>(percent),
                    reinterpret_cast<LPARAM>(text));
    }
    // MSG_SET_PERCENT carries only the overall percentage.
    void Overall(int percent) { SendMessage(ProgressWindow, MSG_SET_PERCENT, static_cast<WPARAM>(percent), 0); }
    // Whether the member bar shows red at a fraction of its width (else it
    // is cleared grey, or not painted yet in a fresh window).
    bool RedAt(double fraction) {
        HWND bar = GetDlgItem(ProgressWindow, kProgressMemberBar);
        RECT r{};
        GetClientRect(bar, &r);
        // Samples the middle row at the given fraction of the client width; for a 200-pixel bar,
        // 0.5 reads x = 100.
        const COLORREF c =
            test_driver::PaintedColorAt(bar, static_cast<int>(r.right * fraction), r.bottom / 2, kGrey);
        // Any colour other than red or grey means the bar painted something unexpected.
        EXPECT_TRUE(c == kRed || c == kGrey) << c;
        return c == kRed;
    }
    std::string Text(int id) { return test_driver::Text(ProgressWindow, id); }

    int gdi_ = 0;
    int dcs_ = 0;
};

TEST_F(Progress, OpensBlankWithItsControlsAndGivesEverythingBack) {
    // An owner dialog lets the test check that the progress window disables its owner while open
    // and enables it again on closing.
    HWND owner = CreateDialog(ProgramInstance, "#111", nullptr, [](HWND, UINT, WPARAM, LPARAM) -> BOOL {
        return FALSE;
    });
    ASSERT_NE(owner, nullptr);
    OpenProgressWindow(owner);
    HWND w = ProgressWindow;
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(test_driver::TemplateOf(w), std::string("#3003"));
    char caption[64];
    GetWindowText(w, caption, sizeof caption);
    EXPECT_STREQ(caption, "Extracting files...");
    // Percent texts are padded to three characters, so 0 shows as " 0%"; the status line starts as
    // a single space.
    EXPECT_EQ(Text(kProgressMemberText), " 0%");
    EXPECT_EQ(Text(kProgressOverallText), " 0%");
    EXPECT_EQ(Text(kProgressStatus), " ");
    EXPECT_TRUE(test_driver::Enabled(w, kProgressAbort));
    EXPECT_TRUE(test_driver::Checked(w, kProgressMultitask));
    EXPECT_TRUE(test_driver::Enabled(w, kProgressMultitask));
    CloseProgressWindow();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(ProgressWindow, nullptr);
    DestroyWindow(owner);
    EXPECT_EQ(test_driver::LiveGdiObjects(), gdi_);
    EXPECT_EQ(test_driver::LiveDeviceContexts(), dcs_);
}

TEST_F(Progress, CheckOnlyTitleAndNoMultitasking) {
    // CheckOnly changes the caption and disables Abort; a zero MultitaskingFactor leaves the
    // Multitask box unchecked and disabled.
    CheckOnly = 1;
    g_settings.MultitaskingFactor = 0;
    HWND w = Open();
    char caption[64];
    GetWindowText(w, caption, sizeof caption);
    EXPECT_STREQ(caption, "Checking CRCs");
    EXPECT_FALSE(test_driver::Enabled(w, kProgressAbort));
    EXPECT_FALSE(test_driver::Checked(w, kProgressMultitask));
    EXPECT_FALSE(test_driver::Enabled(w, kProgressMultitask));
}

// A sequence of member reports: the text shown and the colours at a few
// points of the bar after each.
TEST_F(Progress, MemberBarFollowsTheReports) {
    Open();
    struct Step {
        int percent;
        const char* text;
        bool at10, at50, at99;  // red at 10, 50 and 99 percent of the width
    };
    // The steps run in order and each starts from the bar the one before left, so reordering them
    // changes the expected colours.
    const Step steps[] = {
        {5, " 5%", false, false, false},
        {42, "42%", true, false, false},
        {42, "42%", true, false, false},
        {120, "42%", true, false, false},  // 120 leaves the bar alone
        {100, "100%", true, true, true},
        {0, " 0%", false, false, false},   // the next member starts: cleared
        {150, "100%", true, true, true},   // past 100: the whole width
        {7, " 7%", false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.percent);
        Member(s.percent);
        EXPECT_EQ(Text(kProgressMemberText), s.text);
        EXPECT_EQ(RedAt(0.10), s.at10);
        EXPECT_EQ(RedAt(0.50), s.at50);
        EXPECT_EQ(RedAt(0.99), s.at99);
    }
    EXPECT_TRUE(RedAt(0.01));  // 7% is red at its start
    // A zero percentage that comes with a text sets the status line.
    Member(0, "Inflating big.bin");
    EXPECT_EQ(Text(kProgressStatus), "Inflating big.bin");
    Overall(63);
    EXPECT_EQ(Text(kProgressOverallText), "63%");
}

TEST_F(Progress, ASecondRunStartsWithClearedBars) {
    // After a full run is closed, reopening must show neither the painted bars nor the texts of
    // that run.
    Open();
    Member(100);
    Overall(100);
    CloseProgressWindow();
    Open();
    EXPECT_FALSE(RedAt(0.5));
    EXPECT_EQ(Text(kProgressMemberText), " 0%");
    EXPECT_EQ(Text(kProgressOverallText), " 0%");
}

TEST_F(Progress, NewNameReplacesTheNameInTheStatusLine) {
    Open();
    struct Case {
        const char* status;
        const char* shown;
    };
    // The new name replaces everything after the first space found from the fourth character on,
    // so "UnArjing some name.txt" keeps only UnArjing and drops both words of the old name.
    const Case cases[] = {
        {"Inflating old.txt", "Inflating new\\a.txt"},
        {"UnArjing some name.txt", "UnArjing new\\a.txt"},
        {"abcdef", "abcdef"},   // no space from the fourth character on
        {"ab cdef", "ab cdef"},
    };
    for (const Case& c : cases) {
        Member(0, c.status);
        SendMessage(ProgressWindow, MSG_SET_NEW_NAME, 0, reinterpret_cast<LPARAM>("new\\a.txt"));
        EXPECT_EQ(Text(kProgressStatus), c.shown);
    }
}

TEST_F(Progress, AbortAndTheMultitaskingCheckBox) {
    HWND w = Open();
    // Abort only sets the AbortRequested flag.
    test_driver::Click(w, kProgressAbort);
    EXPECT_EQ(AbortRequested, 1);
    // Clicking Multitask saves the current factor 100 in LastMultitaskingFactor, sets the factor
    // to 0 and disables both controls.
    test_driver::Click(w, kProgressMultitask);
    EXPECT_EQ(g_settings.MultitaskingFactor, 0);
    EXPECT_EQ(g_settings.LastMultitaskingFactor, 100);
    EXPECT_FALSE(test_driver::Checked(w, kProgressMultitask));
    EXPECT_FALSE(test_driver::Enabled(w, kProgressMultitask));
    EXPECT_FALSE(test_driver::Enabled(w, kProgressAbort));
    CloseProgressWindow();
    EXPECT_EQ(g_settings.MultitaskingFactor, 0);  // stays off after the run
}

}  // namespace
