// Screenshots of the display compared with the approved ones in
// tests/fixtures/screens.  Each scene builds a state of the window model as
// the program reaches it; the picture must match the approved one within a
// small tolerance.  scripts/screenshots.sh regenerates the approved pictures
// (BRINDLEMOOR_UPDATE_SCREENS=DIR); look at every changed one before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/controls.h"
#include "platform/display/display.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "state/output_sink.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "tests/display/screen_compare.h"
#include "tests/support/scratch_tree.h"
#include "tests/support/test_driver.h"
#include "ui/progress_window.h"

namespace {

namespace fs = std::filesystem;

HWND OpenMain(bool withArchive) {
    HWND main = CreateDialog(1, "#2002", nullptr, nullptr);
    SetWindowText(main, "Brindlemoor");
    ShowWindow(main, SW_SHOW);
    if (withArchive) {
        for (int id : {kMainMemberFiles, kMainGo, kMainTryOut}) EnableWindow(GetDlgItem(main, id), TRUE);
        SetDlgItemText(main, kMainStatusLine, "bla.arj   3 files   7,412 bytes");
        SetFocus(GetDlgItem(main, kMainGo));
    }
    return main;
}

void Fill(HWND dialog, int list, std::initializer_list<const char*> entries) {
    for (const char* e : entries) SendDlgItemMessage(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e));
}

struct Scene {
    const char* name;
    std::function<void(ScreenBox* box)> build;  // may set a message box over the scene
};

const Scene kScenes[] = {
    {"main_empty", [](ScreenBox*) { SetFocus(GetDlgItem(OpenMain(false), kMainOpenArchive)); }},
    {"main_archive", [](ScreenBox*) { OpenMain(true); }},
    {"configure",
     [](ScreenBox*) {
         HWND main = OpenMain(false);
         EnableWindow(main, FALSE);
         HWND d = CreateDialog(1, "#909", main, nullptr);
         CheckRadioButton(d, kConfigureExtractRadio, kConfigureArchiveRadio, kConfigureExtractRadio);
         Fill(d, kConfigureDirectoryList, {"[..]", "[-a-]", "[-c-]", "[docs]", "[temp]", "[tools]", "[work]"});
         SendDlgItemMessage(d, kConfigureDirectoryList, LB_SETCURSEL, 4, 0);
         SetDlgItemText(d, kConfigurePathEdit, "c:\\temp\\%a");
         CheckDlgButton(d, kConfigureCreateDirs, 1);
         CheckDlgButton(d, kConfigureMultitask, 1);
         CheckRadioButton(d, kConfigureCleanOnStartup, kConfigureCleanNever, kConfigureCleanOnExit);
         SetDlgItemText(d, kConfigureFactorEdit, "100");
         ShowWindow(d, SW_SHOW);
         SetFocus(GetDlgItem(d, kConfigurePathEdit));
         SendDlgItemMessage(d, kConfigurePathEdit, EM_SETSEL, 0, MAKELPARAM(8, 10));
     }},
    {"member_files_more_info",
     [](ScreenBox*) {
         HWND main = OpenMain(true);
         EnableWindow(main, FALSE);
         HWND d = CreateDialog(1, "#808", main, nullptr);
         int stops[] = {100};
         SendDlgItemMessage(d, kMemberFilesToExtract, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
         SendDlgItemMessage(d, kMemberFilesNotToExtract, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
         Fill(d, kMemberFilesToExtract, {"readme.txt\t1,204", "setup.exe\t5,880", "docs\\guide.txt\t328"});
         Fill(d, kMemberFilesNotToExtract, {"license.txt\t2,113", "old\\notes.txt\t97"});
         SendDlgItemMessage(d, kMemberFilesToExtract, LB_SETSEL, TRUE, 0);
         SendDlgItemMessage(d, kMemberFilesToExtract, LB_SETSEL, TRUE, 2);
         SetDlgItemText(d, kMemberFilesInfoName, "readme.txt");
         SetDlgItemText(d, kMemberFilesInfoAssociation, "notepad.exe ^.txt");
         SetDlgItemText(d, kMemberFilesInfoUncompressedLabel, "Method: Deflated");
         SetDlgItemText(d, kMemberFilesInfoUncompressed, "Size: 1,204");
         SetDlgItemText(d, kMemberFilesInfoCompressedLabel, "Packed: 612");
         SetDlgItemText(d, kMemberFilesInfoCompressed, "Ratio: 49%");
         SetDlgItemText(d, kMemberFilesInfoMethod, "14:02:36  03-12-1994");
         ShowWindow(d, SW_SHOW);
         SetFocus(GetDlgItem(d, kMemberFilesToExtract));
     }},
    {"progress",
     [](ScreenBox*) {
         HWND main = OpenMain(true);
         g_settings.Quiet = 0;
         g_settings.MultitaskingFactor = 100;
         OpenProgressWindow(main);
         SendMessage(ProgressWindow, MSG_SET_STATUS, 0, reinterpret_cast<LPARAM>("Inflating readme.txt"));
         SendMessage(ProgressWindow, MSG_SET_STATUS, 42, 0);
         SendMessage(ProgressWindow, MSG_SET_PERCENT, 67, 0);
     }},
    {"quiet_icon",
     [](ScreenBox*) {
         HWND main = OpenMain(true);
         ShowWindow(main, SW_MINIMIZE);
         SetWindowText(main, "Brindlemoor - 42%");
     }},
    {"file_exists",
     [](ScreenBox*) {
         HWND main = OpenMain(true);
         EnableWindow(main, FALSE);
         HWND d = CreateDialog(1, "#111", main, nullptr);
         SetDlgItemText(d, kFileExistsText, "Member file readme.txt exists.  Overwrite?");
         ShowWindow(d, SW_SHOW);
         SetFocus(GetDlgItem(d, kFileExistsYes));
     }},
    // Host names listed as they are: an accented letter the bitmap face has,
    // an arrow only the outline face has, and ideographs only the wide face has.
    {"open_archive_names",
     [](ScreenBox*) {
         HWND main = OpenMain(false);
         EnableWindow(main, FALSE);
         HWND d = CreateDialog(1, "#707", main, nullptr);
         {
             test_support::ScratchTree drives;
             for (const char* name : {"caf\xC3\xA9.zip", "notes\xE2\x86\x92old.zip", "\xE6\x97\xA5\xE8\xA8\x98.zip",
                                      "plain.zip"})
                 drives.Write(drives.C(name), "");
             char spec[] = "c:\\*.zip";
             DlgDirList(d, spec, kOpenArchiveArchiveList, 0, 0);
         }
         SendDlgItemMessage(d, kOpenArchiveArchiveList, LB_SETCURSEL, 0, 0);
         Fill(d, kOpenArchiveDirectoryList, {"[..]", "[-c-]", "[-z-]"});
         SetDlgItemText(d, kOpenArchiveFilename, "caf\xC3\xA9.zip");
         SetDlgItemText(d, kOpenArchiveDirectoryLabel, "c:\\archives\\");
         for (int box : {kOpenArchiveShowZips, kOpenArchiveShowArji}) CheckDlgButton(d, box, 1);
         ShowWindow(d, SW_SHOW);
         SetFocus(GetDlgItem(d, kOpenArchiveFilename));
     }},
    {"message_box",
     [](ScreenBox* box) {
         OpenMain(true);
         *box = {"Path not found.\nc:\\temp\\out\\\nCreate it?", "ERROR", 0x24};
     }},
};

class Screens : public ::testing::TestWithParam<Scene> {
protected:
    void SetUp() override {
        test_driver::Reset();
        ResetProgramState();
    }
    void TearDown() override {
        if (ProgressWindow) CloseProgressWindow();
        ResetProgramState();
        test_driver::Reset();
    }
};

TEST_P(Screens, MatchApprovedPicture) {
    const Scene& scene = GetParam();
    ScreenBox box{nullptr, nullptr, 0};
    scene.build(&box);
    fs::path approved = fs::path(FIXTURES_DIR) / "screens" / (std::string(scene.name) + ".png");
    fs::path actual = fs::temp_directory_path() / ("brindlemoor_screen_" + std::string(scene.name) + ".bmp");
    ASSERT_TRUE(SaveScreenBitmap(actual.c_str(), box.text ? &box : nullptr));
    // Regenerating: the fresh bitmaps go to the directory named, for
    // scripts/screenshots.sh to turn into the approved PNG files.
    const char* update = std::getenv("BRINDLEMOOR_UPDATE_SCREENS");
    if (update && *update) {
        fs::path fresh = fs::path(update) / (std::string(scene.name) + ".bmp");
        fs::create_directories(fresh.parent_path());
        fs::copy_file(actual, fresh, fs::copy_options::overwrite_existing);
        fs::remove(actual);
        GTEST_SKIP() << "fresh picture written: " << fresh;
    }
    ScreenDifference d = CompareScreens(approved, actual, 8);
    ASSERT_TRUE(d.loaded) << d.problem;
    // A few stray pixels (a font hinting change) pass; a moved or missing
    // control does not.
    EXPECT_LE(d.differing, 40) << scene.name << ": " << d.differing << " of " << d.total
                               << " pixels differ; see " << actual;
    if (d.differing <= 40) fs::remove(actual);
}

INSTANTIATE_TEST_SUITE_P(Display, Screens, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
