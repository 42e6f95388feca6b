// A session of the interactive program for the dialog tests: a scratch tree as
// drives c: and d:, default settings, the window model reset, and helpers to
// open the main window and an archive.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "platform/window.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "tests/support/archive_builder.h"
#include "tests/support/scratch_tree.h"
#include "tests/support/test_driver.h"
#include "ui/main_window.h"
#include "ui/open_archive.h"
#include "ui/path_entry.h"

class UiSession : public ::testing::Test {
protected:
    void SetUp() override {
        test_driver::Reset();
        ResetProgramState();
        LoadSettings();  // an empty Windows directory: every default
        g_settings.LastMultitaskingFactor = 50;
    }
    void TearDown() override {
        EXPECT_TRUE(test_driver::Failures().empty());
        CloseArchive(&CurrentArchive);
        test_driver::Reset();
        ResetProgramState();
    }

    HWND OpenMainWindow() {
        const HWND window = CreateDialog(ProgramInstance, "#2002", nullptr, MAINDLGBOXPROC);
        ShowWindow(window, SW_SHOWNORMAL);
        return window;
    }
    // Writes a ZIP of stored members to c:\<name> and makes it the current archive.
    void OpenZip(const std::string& name, const std::vector<test_archives::ZipMember>& members) {
        drives_.Write(drives_.C(name), test_archives::BuildZip(members));
        CloseArchive(&CurrentArchive);
        OpenArchive(("c:\\" + name).c_str(), nullptr, &CurrentArchive);
        ASSERT_TRUE(CurrentArchive.isOpen);
    }
    std::filesystem::path D(const std::string& relative = "") const { return drives_.Root() / "d" / relative; }

    test_support::ScratchTree drives_;
};
