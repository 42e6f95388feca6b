// List boxes: sorted and unsorted insertion, the three selection kinds,
// tab stops, and directory listings (LB_DIR, DlgDirList, DlgDirSelect).
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/window.h"
#include "tests/platform/scratch_drives.h"
#include "tests/support/test_driver.h"

namespace {

// Log of every WM_COMMAND the dialogs send, as (control id, notification code) in arrival order;
// SetUp empties it so each test sees only the notifications its own driver actions raised.
std::vector<std::pair<int, int>> g_notes;  // (id, notification)
// Shared dialog procedure: it records commands and returns TRUE only for WM_INITDIALOG and
// WM_COMMAND, so every other message is left to the default handling.
BOOL NoteProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND) g_notes.push_back({LOWORD(wParam), HIWORD(wParam)});
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

// Appends through LB_ADDSTRING, which on a sorted list places the text by order, and returns the
// index the list box reports or LB_ERR.
LRESULT Add(HWND d, int id, const char* text) {
    return SendDlgItemMessage(d, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}
// Inserts through LB_INSERTSTRING at a given index, where -1 means the end; the first test shows
// that no sorting is applied, even on a sorted list.
LRESULT Insert(HWND d, int id, int at, const char* text) {
    return SendDlgItemMessage(d, id, LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
}

// Resets the test driver before and after each test so that dialogs, scripted input and selection
// state cannot carry over between tests.
class ListBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        test_driver::Reset();
        g_notes.clear();
    }
    void TearDown() override { test_driver::Reset(); }
};

TEST_F(ListBoxes, SortedStyleSortsAddedEntriesButNotInsertedOnes) {
    HWND d = CreateDialog(1, "#808", nullptr, NoteProc);  // both lists are sorted
    // The order compares without case: after delta, Bravo and charlie, "alpha" lands at index 0,
    // and "Bravo" sorts between alpha and charlie.
    Add(d, 102, "delta");
    Add(d, 102, "Bravo");
    Add(d, 102, "charlie");
    EXPECT_EQ(Add(d, 102, "alpha"), 0);
    EXPECT_EQ(test_driver::ListEntries(d, 102), (std::vector<std::string>{"alpha", "Bravo", "charlie", "delta"}));
    // Inserted entries keep the place they are given: zulu goes to the end, alpha is appended
    // after it, then mike goes in at 1 and pushes alpha to 2, giving zulu, mike, alpha on a sorted
    // list.
    Insert(d, 101, -1, "zulu");
    Insert(d, 101, -1, "alpha");
    Insert(d, 101, 1, "mike");
    EXPECT_EQ(test_driver::ListEntries(d, 101), (std::vector<std::string>{"zulu", "mike", "alpha"}));
    // Index 9 is past the three entries, so the insert fails with LB_ERR instead of being clamped
    // to the end.
    EXPECT_EQ(Insert(d, 101, 9, "x"), LB_ERR);
    // LB_DELETESTRING returns the count that remains: 3 minus 1 gives 2, and the list is now zulu,
    // alpha.
    EXPECT_EQ(SendDlgItemMessage(d, 101, LB_DELETESTRING, 1, 0), 2);
    EXPECT_EQ(SendDlgItemMessage(d, 101, LB_DELETESTRING, 5, 0), LB_ERR);
    char text[16];
    // LB_GETTEXT copies the text into the buffer and returns its length without the terminator, so
    // "alpha" gives 5.
    EXPECT_EQ(SendDlgItemMessage(d, 101, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 5);
    EXPECT_STREQ(text, "alpha");
    EXPECT_EQ(SendDlgItemMessage(d, 101, LB_GETTEXTLEN, 7, 0), LB_ERR);
    // The free function ListEntryText gives an empty string for an index past the end or a
    // negative one, where the messages give LB_ERR.
    EXPECT_EQ(ListEntryText(GetDlgItem(d, 101), 1), "alpha");
    EXPECT_EQ(ListEntryText(GetDlgItem(d, 101), 7), "");
    EXPECT_EQ(ListEntryText(GetDlgItem(d, 101), -1), "");
    // With a start of -1 the search covers the whole list; LB_FINDSTRINGEXACT ignores case, so
    // "CHARLIE" finds charlie at 2.
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("CHARLIE")), 2);
    // LB_FINDSTRING matches a prefix without case, so "br" finds Bravo at 1.
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("br")), 1);
}

TEST_F(ListBoxes, SingleSelection) {
    HWND d = CreateDialog(1, "#5005", nullptr, NoteProc);
    for (const char* t : {"c.txt", "a.txt", "b.txt"}) Add(d, 102, t);
    // No entry starts selected, so LB_GETCURSEL answers LB_ERR until something is chosen.
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_GETCURSEL, 0, 0), LB_ERR);
    // SelectEntry acts as a user click, and each click raises one LBN_SELCHANGE; the two clicks
    // give the two notes checked below.
    test_driver::SelectEntry(d, 102, 2);
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_GETCURSEL, 0, 0), 2);
    test_driver::SelectEntry(d, 102, 0);
    EXPECT_EQ(test_driver::ListSelection(d, 102), (std::vector<int>{0}));
    EXPECT_EQ(g_notes, (std::vector<std::pair<int, int>>{{102, LBN_SELCHANGE}, {102, LBN_SELCHANGE}}));
    // A double click both selects entry 1 and sends LBN_DBLCLK as the latest note.
    test_driver::DoubleClickEntry(d, 102, 1);
    EXPECT_EQ(g_notes.back(), (std::pair<int, int>{102, LBN_DBLCLK}));
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_GETCURSEL, 0, 0), 1);
    // Deleting the selected entry leaves none selected.
    SendDlgItemMessage(d, 102, LB_DELETESTRING, 1, 0);
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_GETCURSEL, 0, 0), LB_ERR);
    // LB_GETSELCOUNT also answers LB_ERR on this single-selection list.
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_GETSELCOUNT, 0, 0), LB_ERR);
    // Keys move the selection.
    SetFocus(GetDlgItem(d, 102));
    // The keys are pressed on the dialog, so focus was put on the list first. With two entries
    // left, END selects index 1 and UP then moves to 0.
    test_driver::PressKey(d, VK_END);
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_GETCURSEL, 0, 0), 1);
    test_driver::PressKey(d, VK_UP);
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ListBoxes, ExtendedSelectionClicks) {
    HWND d = CreateDialog(1, "#808", nullptr, NoteProc);
    // Inserting at -1 keeps the entries unsorted, as a through e at indices 0 through 4.
    for (const char* t : {"a", "b", "c", "d", "e"}) Insert(d, 102, -1, t);
    test_driver::SelectEntry(d, 102, 1);
    // The fourth and fifth arguments are the Ctrl and Shift states. Shift-clicking 3 after the
    // plain click on 1 selects the whole range 1 through 3.
    test_driver::SelectEntry(d, 102, 3, false, true);  // Shift: range from the anchor
    EXPECT_EQ(test_driver::ListSelection(d, 102), (std::vector<int>{1, 2, 3}));
    // A Ctrl-click toggles only entry 2, which leaves 1 and 3 selected.
    test_driver::SelectEntry(d, 102, 2, true);  // Ctrl: toggle one
    EXPECT_EQ(test_driver::ListSelection(d, 102), (std::vector<int>{1, 3}));
    test_driver::SelectEntry(d, 102, 4);  // plain: that one alone
    EXPECT_EQ(test_driver::ListSelection(d, 102), (std::vector<int>{4}));
    // An index of -1 in LB_SETSEL applies the mark to every entry, so all five become selected.
    SendDlgItemMessage(d, 102, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_GETSELCOUNT, 0, 0), 5);
    int items[3] = {-1, -1, -1};
    // LB_GETSELITEMS writes at most wParam indices, in ascending order, and returns how many it
    // wrote. With a cap of 3 it writes 0, 1 and 2, so items[2] is 2.
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(items)), 3);
    EXPECT_EQ(items[2], 2);
    // Clearing entry 0 alone leaves 1 through 4 selected.
    SendDlgItemMessage(d, 102, LB_SETSEL, FALSE, 0);
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_GETSEL, 0, 0), 0);
    // LB_SETCURSEL is refused with LB_ERR on this multiple-selection list.
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_SETCURSEL, 0, 0), LB_ERR);
    // Deleting keeps the other entries' marks with them.
    SendDlgItemMessage(d, 102, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(test_driver::ListSelection(d, 102), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ListBoxes, TabStopsAndItemData) {
    HWND d = CreateDialog(1, "#808", nullptr, NoteProc);
    int stops[2] = {90, 100};
    // LB_SETTABSTOPS takes the count in wParam and the array in lParam. It returns TRUE and stores
    // the stops for list 102 only, so list 101 still reports none.
    EXPECT_TRUE(SendDlgItemMessage(d, 102, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)));
    EXPECT_EQ(test_driver::ListTabStops(d, 102), (std::vector<int>{90, 100}));
    EXPECT_TRUE(test_driver::ListTabStops(d, 101).empty());
    // The tab splits the text into columns at the stops; selecting by the text "readme.txt" still
    // finds this entry, even though its full text goes on past the tab.
    Insert(d, 102, -1, "readme.txt\t10 / 20");
    // Item data is a per-entry value, stored by LB_SETITEMDATA and returned unchanged by
    // LB_GETITEMDATA.
    SendDlgItemMessage(d, 102, LB_SETITEMDATA, 0, 77);
    EXPECT_EQ(SendDlgItemMessage(d, 102, LB_GETITEMDATA, 0, 0), 77);
    EXPECT_TRUE(test_driver::SelectEntry(d, 102, "readme.txt"));
    EXPECT_EQ(test_driver::ListSelection(d, 102), (std::vector<int>{0}));
}

// Fixture on the scratch drives; the base SetUp runs first because Write and MakeDir act on the
// drives it provides. In the dl folder under drive c it builds three files and two subfolders,
// then opens the dialog once they exist.
class DirectoryLists : public ScratchDrives {
protected:
    void SetUp() override {
        ScratchDrives::SetUp();
        test_driver::Reset();
        Write("c/dl/b.zip", "z");
        Write("c/dl/a.arj", "a");
        Write("c/dl/notes.txt", "n");
        MakeDir("c/dl/old");
        MakeDir("c/dl/new");
        dialog_ = CreateDialog(1, "#707", nullptr, NoteProc);
    }
    void TearDown() override {
        test_driver::Reset();
        ScratchDrives::TearDown();
    }
    HWND dialog_ = nullptr;
};

TEST_F(DirectoryLists, FilesDirectoriesAndDrivesInBracketedForms) {
    char pattern[128] = "c:\\dl\\*.*";
    // With 0xC010 the list holds only drives and directories, as the expected entries show. The
    // call cuts the path from the pattern, leaving "*.*", and makes c:\dl the current directory.
    ASSERT_TRUE(DlgDirList(dialog_, pattern, 103, 0, 0xC010));
    EXPECT_STREQ(pattern, "*.*");
    EXPECT_EQ(DosGetCwd(), "c:\\dl");
    // Drives come first, then the parent entry, then subdirectories by name.
    EXPECT_EQ(test_driver::ListEntries(dialog_, 103),
              (std::vector<std::string>{"[-c-]", "[-d-]", "[..]", "[new]", "[old]"}));
    char files[128] = "*.*";
    // The bare pattern now resolves against the new current directory. Attribute 0 lists only the
    // files, and static 101 receives the current path.
    ASSERT_TRUE(DlgDirList(dialog_, files, 102, 101, 0));
    EXPECT_EQ(test_driver::ListEntries(dialog_, 102), (std::vector<std::string>{"a.arj", "b.zip", "notes.txt"}));
    EXPECT_EQ(test_driver::Text(dialog_, 101), "c:\\dl");
    // LB_DIR adds to what the list holds, sorted.
    SendDlgItemMessage(dialog_, 102, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(dialog_, 102, LB_DIR, 0, reinterpret_cast<LPARAM>("c:\\dl\\*.zip"));
    SendDlgItemMessage(dialog_, 102, LB_DIR, 0, reinterpret_cast<LPARAM>("c:\\dl\\*.arj"));
    EXPECT_EQ(test_driver::ListEntries(dialog_, 102), (std::vector<std::string>{"a.arj", "b.zip"}));
}

TEST_F(DirectoryLists, RootHasNoParentEntry) {
    char pattern[128] = "c:\\*.*";
    ASSERT_TRUE(DlgDirList(dialog_, pattern, 103, 0, 0xC010));
    // At the root of the drive no "[..]" entry appears; only the dl folder is listed after the
    // drives.
    EXPECT_EQ(test_driver::ListEntries(dialog_, 103), (std::vector<std::string>{"[-c-]", "[-d-]", "[dl]"}));
}

TEST_F(DirectoryLists, MissingDirectoryChangesNothing) {
    char pattern[128] = "c:\\dl\\*.*";
    ASSERT_TRUE(DlgDirList(dialog_, pattern, 103, 0, 0xC010));
    char bad[128] = "c:\\nowhere\\*.*";
    // A directory that does not exist makes the call return FALSE. The pattern is left as given,
    // and the list keeps the five entries from the first call.
    EXPECT_FALSE(DlgDirList(dialog_, bad, 103, 0, 0xC010));
    EXPECT_STREQ(bad, "c:\\nowhere\\*.*");
    EXPECT_EQ(test_driver::ListEntries(dialog_, 103).size(), 5u);
    char unmapped[128] = "q:*.*";
    // A drive letter with no mapping fails the same way.
    EXPECT_FALSE(DlgDirList(dialog_, unmapped, 103, 0, 0xC010));
}

TEST_F(DirectoryLists, SelectionReadsBackAsPathPieces) {
    char pattern[128] = "c:\\dl\\*.*";
    DlgDirList(dialog_, pattern, 103, 0, 0xC010);
    struct Case {
        const char* entry;
        const char* piece;
        BOOL directory;
    } cases[] = {{"[-d-]", "d:", TRUE}, {"[..]", "..\\", TRUE}, {"[old]", "old\\", TRUE}};
    char out[128];
    for (const Case& c : cases) {
        ASSERT_TRUE(test_driver::SelectEntry(dialog_, 103, c.entry));
        EXPECT_EQ(DlgDirSelect(dialog_, out, 103), c.directory) << c.entry;
        EXPECT_STREQ(out, c.piece);
    }
    char files[128] = "*.*";
    DlgDirList(dialog_, files, 102, 0, 0);
    ASSERT_TRUE(test_driver::SelectEntry(dialog_, 102, "notes.txt"));
    // A plain file gives its bare name and FALSE.
    EXPECT_FALSE(DlgDirSelect(dialog_, out, 102));
    EXPECT_STREQ(out, "notes.txt");
    // A wParam of -1 clears the selection, after which DlgDirSelect writes an empty string and
    // returns FALSE.
    SendDlgItemMessage(dialog_, 102, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_FALSE(DlgDirSelect(dialog_, out, 102));
    EXPECT_STREQ(out, "");
}

}  // namespace
