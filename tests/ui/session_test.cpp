// A whole interactive session driven as a user would: open an archive through
// the Open New Archive dialog, leave two members out in the Member Files
// dialog, press Go!, and find exactly the other members extracted.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "resources/dialog_ids.h"
#include "shell/startup.h"
#include "ui_session.h"

namespace {

using test_driver::Click;

class SessionTest : public UiSession {};

TEST_F(SessionTest, OpenLeaveTwoOutAndExtract) {
    const std::vector<test_archives::ZipMember> members = {
        {"alpha.txt", "first member\r\n"},
        {"beta.txt", std::string(3000, 'b')},
        {"gamma.dat", "third"},
        {"delta.txt", ""},
        {"epsilon.txt", "fifth and last"},
    };
    drives_.Write(drives_.C("arcs/five.zip"), test_archives::BuildZip(members));
    std::filesystem::create_directories(drives_.C("out"));
    std::strcpy(g_settings.ExtractPath, "c:\\out\\");
    const HWND main = OpenMainWindow();

    test_driver::OnDialog("#707", [](HWND d) {
        ASSERT_TRUE(test_driver::SelectEntry(d, kOpenArchiveDirectoryList, "[arcs]"));
        test_driver::DoubleClickEntry(d, kOpenArchiveDirectoryList, test_driver::ListSelection(d, kOpenArchiveDirectoryList).at(0));
        ASSERT_TRUE(test_driver::SelectEntry(d, kOpenArchiveArchiveList, "five.zip"));
        Click(d, IDOK);
    });
    Click(main, kMainOpenArchive);
    ASSERT_TRUE(CurrentArchive.isOpen);
    ASSERT_TRUE(test_driver::Enabled(main, kMainMemberFiles));

    test_driver::OnDialog("#808", [](HWND d) {
        SendDlgItemMessage(d, kMemberFilesToExtract, LB_SETSEL, FALSE, -1);
        ASSERT_TRUE(test_driver::SelectEntry(d, kMemberFilesToExtract, "beta.txt", true));
        ASSERT_TRUE(test_driver::SelectEntry(d, kMemberFilesToExtract, "delta.txt", true));
        Click(d, kMemberFilesRemove);
        Click(d, IDOK);
    });
    Click(main, kMainMemberFiles);
    EXPECT_TRUE(test_driver::Focused(main, kMainGo));
    EXPECT_NE(test_driver::Text(main, kMainStatusLine).find("Disk Space Needed To Extract:  33\n"), std::string::npos);

    Click(main, kMainGo);
    EXPECT_TRUE(test_driver::Failures().empty());
    EXPECT_TRUE(test_driver::Boxes().empty());
    for (const auto& m : members) {
        const bool wanted = m.name != "beta.txt" && m.name != "delta.txt";
        const std::filesystem::path out = drives_.C("out/" + m.name);
        EXPECT_EQ(std::filesystem::exists(out), wanted) << m.name;
        if (wanted) {
            EXPECT_EQ(test_support::ScratchTree::Read(out), m.data) << m.name;
        }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drives_.C("out")), {}), 3);
}

// Started with -g, the program shows the hourglass for the whole unattended
// extraction (here while the File Exists prompt asks about a member) and the
// arrow afterwards; the main window carries the program's icon throughout.
TEST_F(SessionTest, UnattendedExtractionShowsTheHourglassAndTheWindowCarriesTheIcon) {
    drives_.Write(drives_.C("a.zip"), test_archives::BuildZip({{"alpha.txt", "new"}, {"beta.txt", "b"}}));
    drives_.Write(drives_.C("out/alpha.txt"), "old");
    drives_.Write(drives_.WindowsDir() / "kelp.ini", "[Brindlemoor]\r\nExtractPath=c:\\out\\\r\n");
    HCURSOR during = 0;
    HICON icon = 0;
    test_driver::OnDialog("#111", [&](HWND) {
        during = GetCursor();
        icon = GetWindowIcon(MainWindow);
    });
    EXPECT_EQ(RunProgram("-g c:\\a.zip"), 0);
    EXPECT_EQ(during, LoadCursor(0, IDC_WAIT));
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
    EXPECT_NE(icon, 0u);
    EXPECT_EQ(icon, LoadIcon(ProgramInstance, "KELPIE"));
    EXPECT_EQ(test_support::ScratchTree::Read(drives_.C("out/alpha.txt")), "old");
    EXPECT_EQ(test_support::ScratchTree::Read(drives_.C("out/beta.txt")), "b");
}

}  // namespace
