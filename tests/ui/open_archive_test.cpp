// The Open New Archive dialog: file kinds and typed patterns, browsing
// directories and drives, opening, and the chaining of Go!.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "resources/dialog_ids.h"
#include "ui_session.h"

namespace {

using test_driver::Checked;
using test_driver::Click;
using test_driver::ListEntries;
using test_driver::Text;
using Entries = std::vector<std::string>;


// Fills drive c with one real ZIP, files of other kinds and nested directories, and drive d with
// dl/one.zip. It then opens the main window that each test starts from.
class OpenArchiveTest : public UiSession {
protected:
    void SetUp() override {
        UiSession::SetUp();
        // One ZIP is built once and written three times. b.arj, c.exe and x.lzh hold only a few
        // bytes, which is enough for them to be listed by name.
        const std::string zip = test_archives::BuildZip({{"inside.txt", "hello"}});
        drives_.Write(drives_.C("a.zip"), zip);
        drives_.Write(drives_.C("b.arj"), "not really");
        drives_.Write(drives_.C("c.exe"), "MZ");
        drives_.Write(drives_.C("readme.txt"), "text");
        drives_.Write(drives_.C("x.lzh"), "lzh");
        drives_.Write(drives_.C("arcs/inner.zip"), zip);
        drives_.Write(drives_.C("arcs/deeper/deepest/far.zip"), zip);
        drives_.Write(D("dl/one.zip"), zip);
        main_ = OpenMainWindow();
    }
    // Opens the dialog from the main window and runs the action in it.
    void InDialog(test_driver::DialogAction action) {
        // ran stays false if clicking Open Archive opened no "#707" dialog.
        bool ran = false;
        test_driver::OnDialog("#707", [&](HWND d) {
            ran = true;
            action(d);
        });
        Click(main_, kMainOpenArchive);
        EXPECT_TRUE(ran);
    }
    // Finds the entry by its exact text in the directory list and double-clicks its index. An
    // absent entry fails the test rather than clicking nothing.
    static void DoubleClick(HWND d, const char* entry) {
        const Entries entries = ListEntries(d, kOpenArchiveDirectoryList);
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == entry) return test_driver::DoubleClickEntry(d, kOpenArchiveDirectoryList, static_cast<int>(i));
        ADD_FAILURE() << "no entry " << entry;
    }

    HWND main_ = nullptr;
};

// Show All lists every file, whatever the other kinds. Otherwise the .zip, .arj and .exe kinds
// each add their own files, and with no kind set nothing is listed.
TEST_F(OpenArchiveTest, FileKindsChooseWhatIsListed) {
    const struct {
        int all, zips, arji, exes;
        Entries listed;
    } cases[] = {
        {0, 1, 1, 0, {"a.zip", "b.arj"}},
        {0, 0, 0, 1, {"c.exe"}},
        {1, 0, 0, 0, {"a.zip", "b.arj", "c.exe", "readme.txt", "x.lzh"}},
        {1, 1, 1, 1, {"a.zip", "b.arj", "c.exe", "readme.txt", "x.lzh"}},
        {0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        // The Show settings are 16-bit fields, hence the casts.
        g_settings.ShowAll = static_cast<std::int16_t>(c.all);
        g_settings.ShowZips = static_cast<std::int16_t>(c.zips);
        g_settings.ShowArji = static_cast<std::int16_t>(c.arji);
        g_settings.ShowExes = static_cast<std::int16_t>(c.exes);
        InDialog([&](HWND d) {
            EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), c.listed);
            EXPECT_EQ(Checked(d, kOpenArchiveShowAll), c.all != 0);
            EXPECT_EQ(Checked(d, kOpenArchiveShowZips), c.zips != 0);
            EXPECT_EQ(Checked(d, kOpenArchiveShowArji), c.arji != 0);
            EXPECT_EQ(Checked(d, kOpenArchiveShowExes), c.exes != 0);
            // Directories and drives are listed whatever the kinds.
            EXPECT_EQ(ListEntries(d, kOpenArchiveDirectoryList), (Entries{"[-c-]", "[-d-]", "[arcs]"}));
            EXPECT_EQ(Text(d, kOpenArchiveDirectoryLabel), "c:\\");
            Click(d, IDCANCEL);
        });
    }
}

// A click toggles the kind's setting and relists at once: exes adds c.exe, then arji drops b.arj.
TEST_F(OpenArchiveTest, ClickingAKindFlipsItInPlace) {
    InDialog([](HWND d) {
        Click(d, kOpenArchiveShowExes);
        EXPECT_TRUE(Checked(d, kOpenArchiveShowExes));
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), (Entries{"a.zip", "b.arj", "c.exe"}));
        Click(d, kOpenArchiveShowArji);
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), (Entries{"a.zip", "c.exe"}));
        Click(d, IDCANCEL);
    });
    // Cancel does not undo the kinds.
    EXPECT_EQ(g_settings.ShowExes, 1);
    EXPECT_EQ(g_settings.ShowArji, 0);
}

// A typed pattern sent with OK lists only its matches and unchecks every kind, clearing the
// settings too, while ArchivePattern keeps the text.
TEST_F(OpenArchiveTest, TypedPatternReplacesTheKindsUntilOneIsClicked) {
    InDialog([](HWND d) {
        test_driver::Type(d, kOpenArchiveFilename, "*.lzh");
        Click(d, IDOK);
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), Entries{"x.lzh"});
        for (int id : {kOpenArchiveShowAll, kOpenArchiveShowZips, kOpenArchiveShowArji, kOpenArchiveShowExes}) EXPECT_FALSE(Checked(d, id)) << id;
        EXPECT_STREQ(ArchivePattern, "*.lzh");
        Click(d, IDCANCEL);
    });
    // OK with a pattern cleared these kinds in the settings, and Cancel keeps them cleared.
    EXPECT_EQ(g_settings.ShowZips, 0);
    EXPECT_EQ(g_settings.ShowArji, 0);

    // The pattern outlives the dialog; a kind clicked clears it.
    InDialog([](HWND d) {
        // Reopened, the dialog lists by the kept pattern rather than by the kinds.
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), Entries{"x.lzh"});
        Click(d, kOpenArchiveShowZips);
        EXPECT_STREQ(ArchivePattern, "");
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), Entries{"a.zip"});
        Click(d, IDCANCEL);
    });
}

// A pattern with a drive and directory browses there. The label and ArchivePath take that
// directory part, final backslash included.
TEST_F(OpenArchiveTest, PatternWithADirectoryMovesThere) {
    InDialog([](HWND d) {
        test_driver::Type(d, kOpenArchiveFilename, "D:\\DL\\*.zip");
        Click(d, IDOK);
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), Entries{"one.zip"});
        EXPECT_EQ(Text(d, kOpenArchiveDirectoryLabel), "D:\\DL\\");
        Click(d, IDCANCEL);
    });
    EXPECT_STREQ(g_settings.ArchivePath, "D:\\DL\\");  // as typed
}

// DosChDir makes d:\dl drive d's current directory before the dialog opens.
TEST_F(OpenArchiveTest, BrowsingDirectoriesAndDrives) {
    ASSERT_EQ(DosChDir("d:\\dl"), 0);
    InDialog([](HWND d) {
        DoubleClick(d, "[arcs]");
        // ArchivePath follows each double-click with a final backslash, and below a root the list
        // gains [..].
        EXPECT_STREQ(g_settings.ArchivePath, "c:\\arcs\\");
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), Entries{"inner.zip"});
        EXPECT_EQ(ListEntries(d, kOpenArchiveDirectoryList), (Entries{"[-c-]", "[-d-]", "[..]", "[deeper]"}));
        DoubleClick(d, "[deeper]");
        DoubleClick(d, "[deepest]");
        // A long path loses its leading directories in the label.
        EXPECT_EQ(Text(d, kOpenArchiveDirectoryLabel), "c:\\...\\deepest\\");
        DoubleClick(d, "[..]");
        DoubleClick(d, "[..]");
        // Three steps up from deepest reach the root of c.
        DoubleClick(d, "[..]");
        EXPECT_STREQ(g_settings.ArchivePath, "c:\\");
        // Another drive opens on its current directory.
        DoubleClick(d, "[-d-]");
        EXPECT_STREQ(g_settings.ArchivePath, "d:\\dl\\");
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), Entries{"one.zip"});
        Click(d, IDCANCEL);
    });
    // Navigation is not undone by Cancel.
    EXPECT_STREQ(g_settings.ArchivePath, "d:\\dl\\");
}

TEST_F(OpenArchiveTest, ParentOfADriveAloneChangesNothing) {
    // "c:*.zip" browses the current directory of drive c through "c:" alone.
    ASSERT_EQ(DosChDir("c:\\arcs"), 0);
    InDialog([](HWND d) {
        test_driver::Type(d, kOpenArchiveFilename, "c:*.zip");
        Click(d, IDOK);
        // The browse path keeps "c:" without a backslash, and c's current directory supplies
        // inner.zip.
        EXPECT_STREQ(g_settings.ArchivePath, "c:");
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), Entries{"inner.zip"});
        // With no directory after the drive, [..] has nothing to strip.
        DoubleClick(d, "[..]");
        EXPECT_STREQ(g_settings.ArchivePath, "c:");
        Click(d, IDCANCEL);
    });
}

// A path lacking its final backslash still lists, and stepping into a subdirectory puts the
// separator in between.
TEST_F(OpenArchiveTest, ArchivePathWithoutFinalBackslash) {
    std::strcpy(g_settings.ArchivePath, "c:\\arcs");
    InDialog([](HWND d) {
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), Entries{"inner.zip"});
        DoubleClick(d, "[deeper]");
        EXPECT_STREQ(g_settings.ArchivePath, "c:\\arcs\\deeper\\");
        Click(d, IDCANCEL);
    });
}

// A vanished directory lists no files and no [..], only the drives. [-c-] then lists c's current
// directory, which is its root in this test.
TEST_F(OpenArchiveTest, MissingArchivePathStillOffersTheDrives) {
    std::strcpy(g_settings.ArchivePath, "c:\\gone\\");
    InDialog([](HWND d) {
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), Entries{});
        EXPECT_EQ(ListEntries(d, kOpenArchiveDirectoryList), (Entries{"[-c-]", "[-d-]"}));
        DoubleClick(d, "[-c-]");
        EXPECT_EQ(ListEntries(d, kOpenArchiveArchiveList), (Entries{"a.zip", "b.arj"}));
        Click(d, IDCANCEL);
    });
}

// OK with an empty name shows an error box owned by the dialog and keeps the dialog open for
// another try.
TEST_F(OpenArchiveTest, EmptyFilenameIsRefused) {
    InDialog([](HWND d) {
        Click(d, IDOK);
        ASSERT_EQ(test_driver::Boxes().size(), 1u);
        EXPECT_EQ(test_driver::Boxes()[0].text, "No filename specified.");
        EXPECT_EQ(test_driver::Boxes()[0].caption, "Error");
        EXPECT_EQ(test_driver::Boxes()[0].style, 0x10u);
        EXPECT_EQ(test_driver::Boxes()[0].owner, d);
        EXPECT_TRUE(IsWindow(d));
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(CurrentArchive.isOpen);
}

// Selecting an archive copies its name into the filename edit. OK opens it relative to the browsed
// directory, c:\.
TEST_F(OpenArchiveTest, OpeningReplacesTheCurrentArchive) {
    InDialog([](HWND d) {
        ASSERT_TRUE(test_driver::SelectEntry(d, kOpenArchiveArchiveList, "a.zip"));
        EXPECT_EQ(Text(d, kOpenArchiveFilename), "a.zip");
        Click(d, IDOK);
    });
    ASSERT_TRUE(CurrentArchive.isOpen);
    EXPECT_STREQ(CurrentArchive.path, "c:\\a.zip");
    EXPECT_TRUE(test_driver::Enabled(main_, kMainGo));
    // rfind from position 0 tests that the summary starts with the Archive line.
    EXPECT_EQ(Text(main_, kMainStatusLine).rfind("Archive:  c:\\a.zip\n", 0), 0u);

    // A name that cannot be opened: reported, the dialog closes, no archive.
    InDialog([](HWND d) {
        test_driver::Type(d, kOpenArchiveFilename, "nothere.zip");
        Click(d, IDOK);
    });
    EXPECT_FALSE(CurrentArchive.isOpen);
    EXPECT_FALSE(test_driver::Enabled(main_, kMainGo));
    ASSERT_EQ(test_driver::Boxes().size(), 1u);
    // The failed name is reported with the browsed directory in front of it.
    EXPECT_EQ(test_driver::Boxes()[0].text, "Can't open Archive:  c:\\nothere.zip.");
    EXPECT_EQ(Text(main_, kMainStatusLine), "<No archive is open.>");

    // Double-clicking an archive opens it like Ok.
    InDialog([](HWND d) { test_driver::DoubleClickEntry(d, kOpenArchiveArchiveList, 0); });
    EXPECT_TRUE(CurrentArchive.isOpen);
}

// Go! with a name that fails to open starts nothing. With a.zip, the dialog closes and the
// extraction follows through the main window.
TEST_F(OpenArchiveTest, GoChainsTheExtractionOnlyForAnOpenedArchive) {
    // With ExitAfterUnziping set, the main window ends the program after
    // the extraction that Go! started: a visible sign that it ran.
    g_settings.ExitAfterUnziping = 1;
    InDialog([](HWND d) {
        test_driver::Type(d, kOpenArchiveFilename, "nothere.zip");
        Click(d, kMainGo);
    });
    // Pumped so that any posted command would run; the window must survive it.
    test_driver::Pump();
    EXPECT_TRUE(IsWindow(main_));

    InDialog([](HWND d) {
        test_driver::Type(d, kOpenArchiveFilename, "a.zip");
        Click(d, kMainGo);
    });
    EXPECT_EQ(test_driver::FindDialog("#707"), nullptr);
    EXPECT_TRUE(IsWindow(main_));  // the command arrives after the dialog closed
    test_driver::Pump();
    EXPECT_FALSE(IsWindow(main_));
}

}  // namespace
