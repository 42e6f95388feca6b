// Pictures of the real windows, compared with the approved ones in
// tests/fixtures/screens: every window is opened by the program's own code
// on real archives from the fixtures, as a user reaches it, and painted as
// the display shows it at scale 2 (a full-HD screen).  A picture must match
// the approved one within a small tolerance.  scripts/screenshots.sh
// regenerates the approved pictures (BRINDLEMOOR_UPDATE_SCREENS=DIR); look
// at every changed one before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/display/display.h"
#include "platform/profile.h"
#include "platform/resource_data.h"
#include "resources/dialog_ids.h"
#include "tests/display/screen_compare.h"
#include "tests/ui/ui_session.h"
#include "ui/progress_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScale = 2;

class Screens : public UiSession {
protected:
    void SetUp() override {
        UiSession::SetUp();
        // The main window states the free space of drive c:; a capped figure
        // keeps its picture the same on every machine.
        drives_.MapDrives("c=" + drives_.Host("c") + ",free=1457664;d=" + drives_.Host("d"));
        for (const char* name : {"bla.arj", "SHRUNK.ZIP"})
            drives_.Write(drives_.C(name), test_support::ScratchTree::Read(std::string(FIXTURES_DIR) + "/" + name));
        // Host names listed as they are: an accented letter the bitmap face
        // has, an arrow only the outline face has, ideographs only the wide
        // face has.
        for (const char* name : {"caf\xC3\xA9.zip", "notes\xE2\x86\x92old.zip", "\xE6\x97\xA5\xE8\xA8\x98.zip"})
            drives_.Write(drives_.C(name), "");
        std::strcpy(g_settings.ExtractPath, "c:\\out\\");
        std::strcpy(g_settings.ArchivePath, "c:\\");
        fs::create_directories(drives_.C("out"));
    }

    // The main window with an archive opened through Open Archive.
    HWND MainWithArchive(const char* name) {
        const HWND main = OpenMainWindow();
        test_driver::OnDialog("#707", [name](HWND d) {
            test_driver::Type(d, kOpenArchiveFilename, name);
            test_driver::Click(d, IDOK);
        });
        test_driver::Click(main, kMainOpenArchive);
        EXPECT_TRUE(CurrentArchive.isOpen) << name;
        return main;
    }

    // Saves the picture with `save`; it is compared with the approved one
    // when the test ends.  Comparing reads the approved PNG through the
    // program's own Inflate, which must not run inside an extraction that
    // a picture is taken of.
    void ExpectPicture(const char* name, const std::function<bool(const char* path)>& save) {
        const fs::path actual = fs::temp_directory_path() / ("brindlemoor_screen_" + std::string(name) + ".bmp");
        ASSERT_TRUE(save(actual.c_str())) << name;
        taken_.emplace_back(name, actual);
    }
    void TearDown() override {
        for (const auto& [name, actual] : taken_) Compare(name, actual);
        UiSession::TearDown();
    }
    static void Compare(const std::string& name, const fs::path& actual) {
        // Regenerating: the fresh bitmaps go to the directory named, for
        // scripts/screenshots.sh to turn into the approved PNG files.
        const char* update = std::getenv("BRINDLEMOOR_UPDATE_SCREENS");
        if (update && *update) {
            const fs::path fresh = fs::path(update) / (name + ".bmp");
            fs::create_directories(fresh.parent_path());
            fs::copy_file(actual, fresh, fs::copy_options::overwrite_existing);
            fs::remove(actual);
            return;
        }
        const fs::path approved = fs::path(FIXTURES_DIR) / "screens" / (name + ".png");
        const ScreenDifference d = CompareScreens(approved, actual, 8);
        ASSERT_TRUE(d.loaded) << name << ": " << d.problem;
        // A few stray pixels (a font hinting change) pass; a moved or missing
        // control does not.
        EXPECT_LE(d.differing, 40 * kScale * kScale)
            << name << ": " << d.differing << " of " << d.total << " pixels differ; see " << actual;
        if (d.differing <= 40 * kScale * kScale) fs::remove(actual);
    }
    static std::function<bool(const char*)> Window(HWND w) {
        return [w](const char* path) { return SaveWindowBitmap(w, path, kScale); };
    }

    std::vector<std::pair<std::string, fs::path>> taken_;
};

TEST_F(Screens, MainWindowOpenArchiveAndAMessageBox) {
    const HWND main = OpenMainWindow();
    ExpectPicture("main_empty", Window(main));
    test_driver::OnDialog("#707", [this](HWND d) {
        test_driver::Type(d, kOpenArchiveFilename, "bla.arj");
        ExpectPicture("open_archive", Window(d));
        test_driver::Click(d, IDOK);
    });
    test_driver::Click(main, kMainOpenArchive);
    ExpectPicture("main_archive", Window(main));
    // A real error: an archive that is not there.
    test_driver::OnDialog("#707", [](HWND d) {
        test_driver::Type(d, kOpenArchiveFilename, "missing.zip");
        test_driver::Click(d, IDOK);
    });
    test_driver::Click(main, kMainOpenArchive);
    ASSERT_FALSE(test_driver::Boxes().empty());
    const test_driver::ShownBox box = test_driver::Boxes().back();
    ExpectPicture("message_box", [&](const char* path) {
        return SaveMessageBoxBitmap({box.text.c_str(), box.caption.c_str(), box.style}, path, kScale);
    });
}

TEST_F(Screens, ConfigureWithATypedPath) {
    const HWND main = OpenMainWindow();
    test_driver::OnDialog("#909", [this](HWND d) {
        test_driver::Type(d, kConfigurePathEdit, "c:\\out\\%a\\");
        ExpectPicture("configure", Window(d));
        test_driver::Click(d, IDCANCEL);
    });
    test_driver::Click(main, kMainConfigure);
}

TEST_F(Screens, MemberFilesWithMoreInfo) {
    WriteProfileString("Extensions", "xml", "xmlview ^.xml");
    const HWND main = MainWithArchive("shrunk.zip");
    test_driver::OnDialog("#808", [this](HWND d) {
        SendDlgItemMessage(d, kMemberFilesToExtract, LB_SETSEL, FALSE, -1);
        ASSERT_TRUE(test_driver::SelectEntry(d, kMemberFilesToExtract, "test2.xml", true));
        test_driver::Click(d, kMemberFilesMoreInfo);
        ExpectPicture("member_files_more_info", Window(d));
        test_driver::Click(d, IDCANCEL);
    });
    test_driver::Click(main, kMainMemberFiles);
}

// Go! with a member already there: the progress window, and the File
// Exists prompt over it.
TEST_F(Screens, ProgressWindowAndFileExists) {
    const HWND main = MainWithArchive("bla.arj");
    drives_.Write(drives_.C("out/test1.xml"), "an older file");
    g_settings.Quiet = 0;
    g_settings.MultitaskingFactor = 100;
    bool asked = false;
    test_driver::OnDialog("#111", [&](HWND d) {
        asked = true;
        ASSERT_NE(ProgressWindow, nullptr);
        ExpectPicture("progress", Window(ProgressWindow));
        ExpectPicture("file_exists", Window(d));
        test_driver::Click(d, kFileExistsNo);
    });
    test_driver::Click(main, kMainGo);
    EXPECT_TRUE(asked);
    EXPECT_EQ(ProgressWindow, nullptr);
}

TEST_F(Screens, Help) {
    const char* text = FindEmbeddedResource("kelp.hlp");
    ASSERT_NE(text, nullptr);
    ExpectPicture("help", [&](const char* path) { return SaveHelpBitmap(text, path, kScale); });
}

}  // namespace
