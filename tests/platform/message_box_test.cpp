// Headless message boxes: the printed form, the answers read, the defaults at
// the end of input, and the error flag behind the exit status.
#include <gtest/gtest.h>

#include "platform/window.h"
#include "tests/support/test_driver.h"

namespace {

class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override { test_driver::Reset(); }
    void TearDown() override { test_driver::Reset(); }
};

TEST_F(MessageBoxes, PrintedAsCaptionAndTextWithLineBreaksKept) {
    // With no screen, the box prints "[caption] text", keeping the line breaks and ending with a
    // newline, and answers IDOK.
    EXPECT_EQ(MessageBox(nullptr, "Path Is:  c:\\x\nFilename Is:  a.txt", "ERROR", 0x30), IDOK);
    EXPECT_EQ(test_driver::Output(), "[ERROR] Path Is:  c:\\x\nFilename Is:  a.txt\n");
}

TEST_F(MessageBoxes, YesNoReadsOneAnswerPerBox) {
    // Each case resets the driver and feeds one input script. Answers match without case and
    // ignore spaces around them, and empty input falls back to the style's default: IDYES for 0x24
    // and IDNO for 0x1134. "maybe" is not taken as an answer, so the following "n" decides.
    struct Case {
        const char* input;
        UINT style;
        int expected;
    } cases[] = {
        {"y\n", 0x24, IDYES},      {"YES\n", 0x24, IDYES}, {"n\n", 0x24, IDNO},      {"No\n", 0x1134, IDNO},
        {"  yes \n", 0x1134, IDYES}, {"", 0x24, IDYES},     {"", 0x1134, IDNO},       {"maybe\nn\n", 0x24, IDNO},
        {"huh\n", 0x1134, IDNO},
    };
    for (const Case& c : cases) {
        test_driver::Reset();
        test_driver::SetInput(c.input);
        EXPECT_EQ(MessageBox(nullptr, "Path not found.", "c:\\x", c.style), c.expected) << c.input << " " << c.style;
    }
}

TEST_F(MessageBoxes, OkBoxesReadNothing) {
    // The OK-only box leaves "n" unread, so the later yes/no box consumes it and answers IDNO.
    test_driver::SetInput("n\n");
    MessageBox(nullptr, "BAD CRC", "a.txt", 0x10);
    EXPECT_EQ(MessageBox(nullptr, "Again?", "Q", 0x24), IDNO);
}

TEST_F(MessageBoxes, TerminalGetsAPrompt) {
    // Only when input is marked interactive does the output gain a "(y/n)" prompt.
    test_driver::SetInteractive(true);
    test_driver::SetInput("y\n");
    MessageBox(nullptr, "Delete?", "WARNING", 0x24);
    EXPECT_NE(test_driver::Output().find("(y/n)"), std::string::npos);
}

TEST_F(MessageBoxes, OnlyErrorBoxesRaiseTheErrorFlag) {
    struct Case {
        UINT style;
        bool error;
    } cases[] = {{0x30, true}, {0x10, true}, {0x24, false}, {0x1134, false}, {0x00, false}, {0x40, false}};
    for (const Case& c : cases) {
        ResetErrorBoxShown();
        MessageBox(nullptr, "x", "y", c.style);
        EXPECT_EQ(ErrorBoxShown(), c.error) << c.style;
    }
}

TEST_F(MessageBoxes, ScriptedAnswersAreLoggedWithTheirOwner) {
    HWND owner = CreateDialog(1, "#4004", nullptr, nullptr);
    // The scripted answer is returned without any input being read, and each box is logged with
    // its owner, caption and style.
    test_driver::AnswerBox(IDNO);
    EXPECT_EQ(MessageBox(owner, "Insufficient space", "Disk Full", 0x1134), IDNO);
    ASSERT_EQ(test_driver::Boxes().size(), 1u);
    EXPECT_EQ(test_driver::Boxes()[0].owner, owner);
    EXPECT_EQ(test_driver::Boxes()[0].caption, "Disk Full");
    EXPECT_EQ(test_driver::Boxes()[0].style, 0x1134u);
}

}  // namespace
