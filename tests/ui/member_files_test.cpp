// The Member Files dialog: its two lists, the moves between them, taking the
// choice, and the More Info panel stepping through the chosen members.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "resources/dialog_ids.h"
#include "ui_session.h"

namespace {

using test_driver::Click;
using test_driver::ListEntries;
using test_driver::Text;
using Entries = std::vector<std::string>;


// Width with the More Info panel shown. With the panel hidden, the dialog is kFullWidth * 61 /
// 100, rounded down by integer division.
constexpr int kFullWidth = 276 * 2 + 2 * kFrameWidth;  // 276 dialog units, two pixels each

int Width(HWND window) {
    const RECT r = test_driver::WindowRect(window);
    return r.right - r.left;
}

// The selected flag of every member in table order, so a test can compare the whole choice that OK
// or Go wrote back.
std::vector<bool> SelectedFlags() {
    std::vector<bool> flags;
    for (int i = 0; i < CurrentArchive.memberCount; ++i) flags.push_back(CurrentArchive.members[i].selected != 0);
    return flags;
}

class MemberFilesTest : public UiSession {
protected:
    // Registers action for the next "#808" dialog, then clicks Member Files. ran stays false if
    // the click opened no such dialog.
    void InDialog(test_driver::DialogAction action) {
        bool ran = false;
        test_driver::OnDialog("#808", [&](HWND d) {
            ran = true;
            action(d);
        });
        Click(OpenMainWindowOnce(), kMainMemberFiles);
        EXPECT_TRUE(ran);
    }
    // Keeps the window in main_ so one test can open the dialog several times from the same main
    // window and check main_ afterwards.
    HWND OpenMainWindowOnce() {
        if (main_ == nullptr) main_ = OpenMainWindow();
        return main_;
    }
    // Selects the entries with these names, and no others.
    static void Choose(HWND d, int list, const Entries& names) {
        // LB_SETSEL with FALSE and index -1 clears every selection in a multiple-selection list
        // box.
        SendDlgItemMessage(d, list, LB_SETSEL, FALSE, -1);
        for (const std::string& name : names) EXPECT_TRUE(test_driver::SelectEntry(d, list, name.c_str(), true)) << name;
    }

    HWND main_ = nullptr;
};

// Entries read name, tab, then compressed / uncompressed size. The 41-character name shows no
// sizes after its tab, while the 40-character accented one keeps them, and unchosen members are
// listed by name alone.
TEST_F(MemberFilesTest, OpensWithTheChoiceOfTheMemberTable) {
    const std::string longName(41, 'n');
    // 40 characters in 76 bytes: the column counts characters.
    std::string accented;
    for (int i = 0; i < 36; ++i) accented += "\xC3\xA9";
    accented += ".txt";
    OpenZip("m.zip", {{"a.txt", "12345"}, {longName, "xy"}, {"c.txt", "c"}, {"d\\e.txt", std::string(1000, 'e')},
                      {accented, "ab", false, 0, 0x0800}});
    // These are changed before the dialog opens, so the lists show the member table as it stands
    // then: c.txt unchosen and a.txt as 3 / 5.
    CurrentArchive.members[2].selected = 0;
    CurrentArchive.members[0].compressedSize = 3;
    InDialog([&](HWND d) {
        EXPECT_EQ(ListEntries(d, kMemberFilesToExtract), (Entries{"a.txt\t3 / 5", longName + "\t", "d\\e.txt\t1000 / 1000",
                                                                  accented + "\t2 / 2"}));
        EXPECT_EQ(ListEntries(d, kMemberFilesNotToExtract), Entries{"c.txt"});
        EXPECT_EQ(test_driver::ListTabStops(d, kMemberFilesToExtract), (std::vector<int>{90, 100}));
        EXPECT_EQ(test_driver::ListTabStops(d, kMemberFilesNotToExtract), (std::vector<int>{90, 100}));
        // The More Info panel is hidden: the window is 61 % of its width.
        EXPECT_EQ(Width(d), kFullWidth * 61 / 100);
        char caption[64];
        GetWindowText(d, caption, sizeof caption);
        EXPECT_STREQ(caption, "Choose Member Files To Extract");
        Click(d, IDCANCEL);
    });
}

// A move appends the selected entries to the end of the other list, last first. A moved entry
// keeps its sizes, unlike a member that started unchosen.
TEST_F(MemberFilesTest, MovedBlocksArriveInReverseOrder) {
    const std::string veryLong(120, 'v');
    OpenZip("m.zip", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {veryLong, "4"}});
    InDialog([&](HWND d) {
        Choose(d, kMemberFilesToExtract, {"a", "b"});
        Click(d, kMemberFilesRemove);
        EXPECT_EQ(ListEntries(d, kMemberFilesNotToExtract), (Entries{"b\t1 / 1", "a\t1 / 1"}));
        EXPECT_EQ(ListEntries(d, kMemberFilesToExtract), (Entries{"c\t1 / 1", veryLong + "\t"}));

        // An entry far longer than a name buffer moves whole.
        Choose(d, kMemberFilesToExtract, {veryLong});
        Click(d, kMemberFilesRemove);
        EXPECT_EQ(ListEntries(d, kMemberFilesNotToExtract).back(), veryLong + "\t");

        Click(d, kMemberFilesRemoveAll);
        // Remove All puts c after b, a and the long entry that are already there.
        EXPECT_EQ(ListEntries(d, kMemberFilesNotToExtract), (Entries{"b\t1 / 1", "a\t1 / 1", veryLong + "\t", "c\t1 / 1"}));
        EXPECT_TRUE(ListEntries(d, kMemberFilesToExtract).empty());
        Click(d, kMemberFilesAddAll);
        // Add All moves b, a, veryLong, c last first, giving c, veryLong, a, b.
        EXPECT_EQ(ListEntries(d, kMemberFilesToExtract), (Entries{"c\t1 / 1", veryLong + "\t", "a\t1 / 1", "b\t1 / 1"}));
        EXPECT_TRUE(ListEntries(d, kMemberFilesNotToExtract).empty());
        Click(d, IDCANCEL);
    });
}

// Remove All reverses the 120 entries into Not To Be Extracted; the two SelectEntry calls then
// select all of them, as the size check confirms.
TEST_F(MemberFilesTest, OneClickMovesAtMost99Entries) {
    std::vector<test_archives::ZipMember> members;
    for (int i = 0; i < 120; ++i) members.push_back({std::string("f").append(std::to_string(1000 + i)), "x"});
    OpenZip("many.zip", members);
    InDialog([](HWND d) {
        Click(d, kMemberFilesRemoveAll);
        test_driver::SelectEntry(d, kMemberFilesNotToExtract, 0);
        test_driver::SelectEntry(d, kMemberFilesNotToExtract, 119, false, true);
        ASSERT_EQ(test_driver::ListSelection(d, kMemberFilesNotToExtract).size(), 120u);
        Click(d, kMemberFilesAdd);
        const Entries added = ListEntries(d, kMemberFilesToExtract);
        ASSERT_EQ(added.size(), 99u);
        // Not To Be Extracted held f1119 ... f1000; its first 99 entries moved,
        // last first.
        EXPECT_EQ(added.front(), "f1021\t1 / 1");
        EXPECT_EQ(added.back(), "f1119\t1 / 1");
        // 120 - 99 = 21 entries stay. Selecting them all and adding again moves the rest, since 21
        // is under the limit.
        EXPECT_EQ(ListEntries(d, kMemberFilesNotToExtract).size(), 21u);
        SendDlgItemMessage(d, kMemberFilesNotToExtract, LB_SETSEL, TRUE, -1);
        Click(d, kMemberFilesAdd);
        EXPECT_EQ(ListEntries(d, kMemberFilesToExtract).size(), 120u);
        Click(d, IDOK);
    });
    EXPECT_EQ(SelectedFlags(), std::vector<bool>(120, true));
}

// Cancel throws the moves away, OK writes them to the members' selected flags, and reopening
// builds the lists from those flags.
TEST_F(MemberFilesTest, OkTakesTheChoiceAndCancelLeavesIt) {
    OpenZip("r.zip", {{"readme", "1"}, {"readme.txt", "2"}, {"setup.exe", "3"}});
    InDialog([](HWND d) {
        Choose(d, kMemberFilesToExtract, {"readme.txt", "setup.exe"});
        Click(d, kMemberFilesRemove);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(SelectedFlags(), (std::vector<bool>{true, true, true}));

    InDialog([](HWND d) {
        Choose(d, kMemberFilesToExtract, {"readme.txt", "setup.exe"});
        Click(d, kMemberFilesRemove);
        // Names are compared whole and without regard to case.
        Choose(d, kMemberFilesNotToExtract, {"setup.exe"});
        Click(d, kMemberFilesAdd);
        Click(d, IDOK);
    });
    // Only readme.txt, member 1, stays out; readme, a prefix of its name, keeps its flag.
    EXPECT_EQ(SelectedFlags(), (std::vector<bool>{true, false, true}));

    // Reopened, the dialog shows that choice.
    InDialog([](HWND d) {
        EXPECT_EQ(ListEntries(d, kMemberFilesNotToExtract), Entries{"readme.txt"});
        // Escape leaves the flags as OK set them, just as Cancel does.
        test_driver::PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(SelectedFlags(), (std::vector<bool>{true, false, true}));
}

// Go takes the choice as OK does and starts the extraction through the main window.
TEST_F(MemberFilesTest, GoTakesTheChoiceAndStartsTheExtraction) {
    OpenZip("g.zip", {{"a", "1"}, {"b", "2"}});
    g_settings.ExitAfterUnziping = 1;  // the main window ends after extracting
    InDialog([](HWND d) {
        Choose(d, kMemberFilesToExtract, {"b"});
        Click(d, kMemberFilesRemove);
        Click(d, kMainGo);
    });
    EXPECT_EQ(SelectedFlags(), (std::vector<bool>{true, false}));
    // The window still exists right after the click and is gone only after pumping, so the
    // extraction command is posted rather than sent.
    EXPECT_TRUE(IsWindow(main_));
    test_driver::Pump();
    EXPECT_FALSE(IsWindow(main_));
}

// Each More Info click shows the next chosen entry from either list, in member table order,
// wrapping after the last. The name is shown in upper case.
TEST_F(MemberFilesTest, MoreInfoStepsThroughTheChosenMembersInTableOrder) {
    OpenZip("i.zip", {{"a.txt", "1"}, {"b.dat", "2"}, {"c.exe", "3"}, {"d.txt", "4"}});
    InDialog([](HWND d) {
        // Nothing chosen: nothing happens, the panel stays hidden.
        Click(d, kMemberFilesMoreInfo);
        EXPECT_EQ(Width(d), kFullWidth * 61 / 100);
        EXPECT_EQ(Text(d, kMemberFilesInfoName), "");

        Choose(d, kMemberFilesToExtract, {"b.dat"});
        Click(d, kMemberFilesRemove);
        Choose(d, kMemberFilesToExtract, {"d.txt", "a.txt"});
        Choose(d, kMemberFilesNotToExtract, {"b.dat"});
        Entries shown;
        for (int i = 0; i < 4; ++i) {
            Click(d, kMemberFilesMoreInfo);
            shown.push_back(Text(d, kMemberFilesInfoName));
        }
        // Chosen are a.txt and d.txt to extract and b.dat not to, so the table order a, b, d
        // repeats from a on the fourth click.
        EXPECT_EQ(shown, (Entries{"A.TXT", "B.DAT", "D.TXT", "A.TXT"}));
        EXPECT_EQ(Width(d), kFullWidth);
        EXPECT_EQ(Text(d, kMemberFilesInfoMethodLabel), "Compression Method:");
        EXPECT_EQ(Text(d, kMemberFilesInfoRatioLabel), "Compression Ratio:");
        EXPECT_EQ(Text(d, kMemberFilesInfoUncompressedLabel), "Uncompressed Size:");
        EXPECT_EQ(Text(d, kMemberFilesInfoCompressedLabel), "Compressed Size:");

        // A move starts the stepping again from the top of the table.
        Click(d, kMemberFilesMoreInfo);
        EXPECT_EQ(Text(d, kMemberFilesInfoName), "B.DAT");
        Choose(d, kMemberFilesToExtract, {"c.exe"});
        Click(d, kMemberFilesRemove);
        Choose(d, kMemberFilesToExtract, {"d.txt"});
        Choose(d, kMemberFilesNotToExtract, {"c.exe"});
        // Of the chosen d.txt and c.exe, c.exe comes first in the table.
        Click(d, kMemberFilesMoreInfo);
        EXPECT_EQ(Text(d, kMemberFilesInfoName), "C.EXE");
        Click(d, IDCANCEL);
    });
}

// Each case chooses one entry and checks the eight fields More Info fills for it, taken from the
// member table and from win.ini's [Extensions] section.
TEST_F(MemberFilesTest, MoreInfoDescribesTheMember) {
    {
        // The block closes the stream, so win.ini is written out before the dialog reads it.
        std::ofstream win(drives_.WindowsDir() / "win.ini");
        // The association is the value up to its first space, in lower case: "NOTEPAD.EXE ^.txt"
        // gives notepad.exe, while write.exe^.wri has no space and shows whole.
        win << "[Extensions]\ntxt=NOTEPAD.EXE ^.txt\nwri=write.exe^.wri\ndoc=<special>\nexe=should not show\n";
    }
    // Each extension is followed by a space. Having exe here makes setup.exe show as an executable
    // instead of win.ini's exe entry.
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
    // DOS date: years since 1980 from bit 9 up, month from bit 5, day in the low five bits. This
    // one shows as 3-7-93.
    m[0].modDate = ((1993 - 1980) << 9) | (3 << 5) | 7;
    // DOS time: hours from bit 11, minutes from bit 5, and seconds halved in the low five bits, so
    // 15 shows as 9:05:30.
    m[0].modTime = (9 << 11) | (5 << 5) | 15;
    m[1].method = 13;
    m[1].kind = kArjArchive;  // a ZIP member of method 13 is of no known method
    m[1].modDate = ((2003 - 1980) << 9) | (12 << 5) | 31;
    // 29 two-second units show as 58 seconds: 23:59:58.
    m[1].modTime = (23 << 11) | (59 << 5) | 29;
    // A method the dialog does not name shows as Unknown.
    m[2].method = 99;
    // The ratio shown is 100 minus compressed as a percentage of uncompressed. A member of 1 grown
    // to 2 gives -100 %, 100 shrunk to 25 gives 75 %, and the empty makefile shows 0 %.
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
    // Fields left as OpenZip set them show method Stored and date 3-5-94, 12:00:00. The long path
    // loses its leading directories to "...".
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
            // Only this entry is selected, so More Info shows it; the cases follow table order.
            Choose(d, kMemberFilesToExtract, {c.entry});
            Click(d, kMemberFilesMoreInfo);
            EXPECT_EQ(Text(d, kMemberFilesInfoName), c.name);
            EXPECT_EQ(Text(d, kMemberFilesInfoAssociation), c.association);
            EXPECT_EQ(Text(d, kMemberFilesInfoUncompressed), c.uncompressed);
            EXPECT_EQ(Text(d, kMemberFilesInfoCompressed), c.compressed);
            EXPECT_EQ(Text(d, kMemberFilesInfoRatio), c.ratio);
            EXPECT_EQ(Text(d, kMemberFilesInfoMethod), c.method);
            EXPECT_EQ(Text(d, kMemberFilesInfoDate), c.date);
            EXPECT_EQ(Text(d, kMemberFilesInfoTime), c.time);
        }
        Click(d, IDCANCEL);
    });
    // Put back before programs goes out of scope, so ProgramExtensions is left with no dangling
    // pointer.
    ProgramExtensions = savedPrograms;
}

}  // namespace
