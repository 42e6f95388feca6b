// The Member Files dialog: its two lists, the moves between them, taking the
// choice, and the More Info panel stepping through the chosen members.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "ui_session.h"

namespace {

using test_driver::Click;
using test_driver::ListEntries;
using test_driver::Text;
using Entries = std::vector<std::string>;

constexpr int kToExtract = 102;
constexpr int kNotToExtract = 101;
constexpr int kAdd = 103;
constexpr int kRemove = 104;
constexpr int kAddAll = 107;
constexpr int kRemoveAll = 108;
constexpr int kMoreInfo = 117;

constexpr int kFullWidth = 276 * 2 + 2 * kFrameWidth;  // 276 dialog units, two pixels each

int Width(HWND window) {
    const RECT r = test_driver::WindowRect(window);
    return r.right - r.left;
}

std::vector<bool> SelectedFlags() {
    std::vector<bool> flags;
    for (int i = 0; i < CurrentArchive.memberCount; ++i) flags.push_back(CurrentArchive.members[i].selected != 0);
    return flags;
}

class MemberFilesTest : public UiSession {
protected:
    void InDialog(test_driver::DialogAction action) {
        bool ran = false;
        test_driver::OnDialog("#808", [&](HWND d) {
            ran = true;
            action(d);
        });
        Click(OpenMainWindowOnce(), kMainMemberFiles);
        EXPECT_TRUE(ran);
    }
    HWND OpenMainWindowOnce() {
        if (main_ == nullptr) main_ = OpenMainWindow();
        return main_;
    }
    // Selects the entries with these names, and no others.
    static void Choose(HWND d, int list, const Entries& names) {
        SendDlgItemMessage(d, list, LB_SETSEL, FALSE, -1);
        for (const std::string& name : names) EXPECT_TRUE(test_driver::SelectEntry(d, list, name.c_str(), true)) << name;
    }

    HWND main_ = nullptr;
};

TEST_F(MemberFilesTest, OpensWithTheChoiceOfTheMemberTable) {
    const std::string longName(41, 'n');
    OpenZip("m.zip", {{"a.txt", "12345"}, {longName, "xy"}, {"c.txt", "c"}, {"d\\e.txt", std::string(1000, 'e')}});
    CurrentArchive.members[2].selected = 0;
    CurrentArchive.members[0].compressedSize = 3;
    InDialog([&](HWND d) {
        EXPECT_EQ(ListEntries(d, kToExtract), (Entries{"a.txt\t3 / 5", longName + "\t", "d\\e.txt\t1000 / 1000"}));
        EXPECT_EQ(ListEntries(d, kNotToExtract), Entries{"c.txt"});
        EXPECT_EQ(test_driver::ListTabStops(d, kToExtract), (std::vector<int>{90, 100}));
        EXPECT_EQ(test_driver::ListTabStops(d, kNotToExtract), (std::vector<int>{90, 100}));
        // The More Info panel is hidden: the window is 61 % of its width.
        EXPECT_EQ(Width(d), kFullWidth * 61 / 100);
        char caption[64];
        GetWindowText(d, caption, sizeof caption);
        EXPECT_STREQ(caption, "Choose Member Files To Extract");
        Click(d, IDCANCEL);
    });
}

TEST_F(MemberFilesTest, MovedBlocksArriveInReverseOrder) {
    const std::string veryLong(120, 'v');
    OpenZip("m.zip", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {veryLong, "4"}});
    InDialog([&](HWND d) {
        Choose(d, kToExtract, {"a", "b"});
        Click(d, kRemove);
        EXPECT_EQ(ListEntries(d, kNotToExtract), (Entries{"b\t1 / 1", "a\t1 / 1"}));
        EXPECT_EQ(ListEntries(d, kToExtract), (Entries{"c\t1 / 1", veryLong + "\t"}));

        // An entry far longer than a name buffer moves whole.
        Choose(d, kToExtract, {veryLong});
        Click(d, kRemove);
        EXPECT_EQ(ListEntries(d, kNotToExtract).back(), veryLong + "\t");

        Click(d, kRemoveAll);
        EXPECT_EQ(ListEntries(d, kNotToExtract), (Entries{"b\t1 / 1", "a\t1 / 1", veryLong + "\t", "c\t1 / 1"}));
        EXPECT_TRUE(ListEntries(d, kToExtract).empty());
        Click(d, kAddAll);
        EXPECT_EQ(ListEntries(d, kToExtract), (Entries{"c\t1 / 1", veryLong + "\t", "a\t1 / 1", "b\t1 / 1"}));
        EXPECT_TRUE(ListEntries(d, kNotToExtract).empty());
        Click(d, IDCANCEL);
    });
}

TEST_F(MemberFilesTest, OneClickMovesAtMost99Entries) {
    std::vector<test_archives::ZipMember> members;
    for (int i = 0; i < 120; ++i) members.push_back({std::string("f").append(std::to_string(1000 + i)), "x"});
    OpenZip("many.zip", members);
    InDialog([](HWND d) {
        Click(d, kRemoveAll);
        test_driver::SelectEntry(d, kNotToExtract, 0);
        test_driver::SelectEntry(d, kNotToExtract, 119, false, true);
        ASSERT_EQ(test_driver::ListSelection(d, kNotToExtract).size(), 120u);
        Click(d, kAdd);
        const Entries added = ListEntries(d, kToExtract);
        ASSERT_EQ(added.size(), 99u);
        // Not To Be Extracted held f1119 ... f1000; its first 99 entries moved,
        // last first.
        EXPECT_EQ(added.front(), "f1021\t1 / 1");
        EXPECT_EQ(added.back(), "f1119\t1 / 1");
        EXPECT_EQ(ListEntries(d, kNotToExtract).size(), 21u);
        SendDlgItemMessage(d, kNotToExtract, LB_SETSEL, TRUE, -1);
        Click(d, kAdd);
        EXPECT_EQ(ListEntries(d, kToExtract).size(), 120u);
        Click(d, IDOK);
    });
    EXPECT_EQ(SelectedFlags(), std::vector<bool>(120, true));
}

TEST_F(MemberFilesTest, OkTakesTheChoiceAndCancelLeavesIt) {
    OpenZip("r.zip", {{"readme", "1"}, {"readme.txt", "2"}, {"setup.exe", "3"}});
    InDialog([](HWND d) {
        Choose(d, kToExtract, {"readme.txt", "setup.exe"});
        Click(d, kRemove);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(SelectedFlags(), (std::vector<bool>{true, true, true}));

    InDialog([](HWND d) {
        Choose(d, kToExtract, {"readme.txt", "setup.exe"});
        Click(d, kRemove);
        // Names are compared whole and without regard to case.
        Choose(d, kNotToExtract, {"setup.exe"});
        Click(d, kAdd);
        Click(d, IDOK);
    });
    EXPECT_EQ(SelectedFlags(), (std::vector<bool>{true, false, true}));

    // Reopened, the dialog shows that choice.
    InDialog([](HWND d) {
        EXPECT_EQ(ListEntries(d, kNotToExtract), Entries{"readme.txt"});
        test_driver::PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(SelectedFlags(), (std::vector<bool>{true, false, true}));
}

TEST_F(MemberFilesTest, GoTakesTheChoiceAndStartsTheExtraction) {
    OpenZip("g.zip", {{"a", "1"}, {"b", "2"}});
    g_settings.ExitAfterUnziping = 1;  // the main window ends after extracting
    InDialog([](HWND d) {
        Choose(d, kToExtract, {"b"});
        Click(d, kRemove);
        Click(d, kMainGo);
    });
    EXPECT_EQ(SelectedFlags(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(IsWindow(main_));
    test_driver::Pump();
    EXPECT_FALSE(IsWindow(main_));
}

TEST_F(MemberFilesTest, MoreInfoStepsThroughTheChosenMembersInTableOrder) {
    OpenZip("i.zip", {{"a.txt", "1"}, {"b.dat", "2"}, {"c.exe", "3"}, {"d.txt", "4"}});
    InDialog([](HWND d) {
        // Nothing chosen: nothing happens, the panel stays hidden.
        Click(d, kMoreInfo);
        EXPECT_EQ(Width(d), kFullWidth * 61 / 100);
        EXPECT_EQ(Text(d, 164), "");

        Choose(d, kToExtract, {"b.dat"});
        Click(d, kRemove);
        Choose(d, kToExtract, {"d.txt", "a.txt"});
        Choose(d, kNotToExtract, {"b.dat"});
        Entries shown;
        for (int i = 0; i < 4; ++i) {
            Click(d, kMoreInfo);
            shown.push_back(Text(d, 164));
        }
        EXPECT_EQ(shown, (Entries{"A.TXT", "B.DAT", "D.TXT", "A.TXT"}));
        EXPECT_EQ(Width(d), kFullWidth);
        EXPECT_EQ(Text(d, 161), "Compression Method:");
        EXPECT_EQ(Text(d, 160), "Compression Ratio:");
        EXPECT_EQ(Text(d, 158), "Uncompressed Size:");
        EXPECT_EQ(Text(d, 159), "Compressed Size:");

        // A move starts the stepping again from the top of the table.
        Click(d, kMoreInfo);
        EXPECT_EQ(Text(d, 164), "B.DAT");
        Choose(d, kToExtract, {"c.exe"});
        Click(d, kRemove);
        Choose(d, kToExtract, {"d.txt"});
        Choose(d, kNotToExtract, {"c.exe"});
        Click(d, kMoreInfo);
        EXPECT_EQ(Text(d, 164), "C.EXE");
        Click(d, IDCANCEL);
    });
}

TEST_F(MemberFilesTest, MoreInfoDescribesTheMember) {
    {
        std::ofstream win(drives_.WindowsDir() / "win.ini");
        win << "[Extensions]\ntxt=NOTEPAD.EXE ^.txt\nwri=write.exe^.wri\ndoc=<special>\nexe=should not show\n";
    }
    char programs[] = "exe com bat pif ";
    char* const savedPrograms = ProgramExtensions;
    ProgramExtensions = programs;
    OpenZip("d.zip", {{"notes.txt", std::string(100, 'n')},
                      {"setup.exe", std::string(4, 's')},
                      {"makefile", ""},
                      {"letter.wri", "w"},
                      {"a\\very\\long\\directory\\name.doc", "d"},
                      {"odd.xyz", "x"}});
    MemberHeader* m = CurrentArchive.members;
    m[0].compressedSize = 25;  // shrank to a quarter
    m[0].method = 8;
    m[0].modDate = ((1993 - 1980) << 9) | (3 << 5) | 7;
    m[0].modTime = (9 << 11) | (5 << 5) | 15;
    m[1].method = 13;
    m[1].modDate = ((2003 - 1980) << 9) | (12 << 5) | 31;
    m[1].modTime = (23 << 11) | (59 << 5) | 29;
    m[2].method = 99;
    m[3].compressedSize = 2;  // grew
    m[4].compressedSize = 3;
    m[4].uncompressedSize = 1;  // grew: a ratio below zero
    m[5].compressedSize = 1;
    m[5].uncompressedSize = 3;  // 1/3 kept: 66.6 % saved, truncated

    struct Expected {
        const char* entry;
        const char* name;
        const char* association;
        const char* uncompressed;
        const char* compressed;
        const char* ratio;
        const char* method;
        const char* date;
        const char* time;
    };
    const Expected cases[] = {
        {"notes.txt", "NOTES.TXT", "notepad.exe", "100", "25", "75%", "Deflated", "3-7-93", "9:05:30"},
        {"setup.exe", "SETUP.EXE", "<Executable>", "4", "4", "0%", "ARJ 3", "12-31-03", "23:59:58"},
        {"makefile", "MAKEFILE", "<None>", "0", "0", "0%", "Unknown", "3-5-94", "12:00:00"},
        {"letter.wri", "LETTER.WRI", "write.exe^.wri", "1", "2", "-100%", "Stored", "3-5-94", "12:00:00"},
        {"a\\very\\long\\directory\\name.doc", "...DIRECTORY\\NAME.DOC", "<special>", "1", "3", "-200%",
         "Stored", "3-5-94", "12:00:00"},
        {"odd.xyz", "ODD.XYZ", "<None>", "3", "1", "67%", "Stored", "3-5-94", "12:00:00"},
    };
    InDialog([&](HWND d) {
        for (const Expected& c : cases) {
            SCOPED_TRACE(c.entry);
            Choose(d, kToExtract, {c.entry});
            Click(d, kMoreInfo);
            EXPECT_EQ(Text(d, 164), c.name);
            EXPECT_EQ(Text(d, 165), c.association);
            EXPECT_EQ(Text(d, 166), c.uncompressed);
            EXPECT_EQ(Text(d, 167), c.compressed);
            EXPECT_EQ(Text(d, 168), c.ratio);
            EXPECT_EQ(Text(d, 169), c.method);
            EXPECT_EQ(Text(d, 170), c.date);
            EXPECT_EQ(Text(d, 171), c.time);
        }
        Click(d, IDCANCEL);
    });
    ProgramExtensions = savedPrograms;
}

}  // namespace
