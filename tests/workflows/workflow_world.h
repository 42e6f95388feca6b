// A scratch world for the Run and Try Out workflows: drives c: and d:, a
// Windows directory with its own win.ini, a ZIP archive of stored members on
// d:\arc\ opened as the current archive, the settings the workflows read,
// and the test driver answering dialogs and message boxes.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "catalogue/archive.h"
#include "extract/output_file.h"
#include "platform/dos.h"
#include "platform/profile.h"
#include "state/output_sink.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "tests/platform/scratch_drives.h"
#include "tests/support/archive_builder.h"
#include "tests/support/test_driver.h"

// The scratch world, and a recorder script for tests that start programs.
class WorkflowDrives : public ScratchDrives {
protected:
    // An executable script at c:\bin\<name> that writes its argument count,
    // its arguments and the content of its first argument into c:\marker.
    std::string MakeRecorder(const std::string& name = "record") {
        const std::string script = "c/bin/" + name;
        Write(script,
              "#!/bin/sh\n"
              "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; cat \"$1\" 2>/dev/null; } > \"" +
                  Host("c/marker.tmp") + "\"\n"
                  "mv \"" + Host("c/marker.tmp") + "\" \"" + Host("c/marker") + "\"\n");
        ::chmod(Host(script).c_str(), 0755);
        return "c:\\bin\\" + name;
    }

    // Waits, boundedly, for the recorder's marker; "" when it never came.
    std::string WaitForMarker() {
        for (int i = 0; i < 500 && !std::filesystem::exists(Host("c/marker")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Read("c/marker");
    }
};

class WorkflowWorld : public WorkflowDrives {
protected:
    void SetUp() override {
        WorkflowDrives::SetUp();
        test_driver::Reset();
        ResetProgramState();
        std::strcpy(g_settings.ExtractPath, "c:\\out\\");
        std::strcpy(g_settings.WorkPath, "c:\\work\\");
        std::strcpy(g_settings.TryOutPath, "c:\\tryout\\%a\\");
        std::strcpy(programs_, "com exe bat pif ");
        ProgramExtensions = programs_;
    }

    void TearDown() override {
        CloseArchive(&CurrentArchive);
        EXPECT_TRUE(test_driver::Failures().empty());
        test_driver::Reset();
        ProgramExtensions = nullptr;
        ResetProgramState();
        WorkflowDrives::TearDown();
    }

    // Writes d:\arc\<name> holding the members (stored) and opens it.
    void OpenZip(const std::vector<test_archives::ZipMember>& members, const char* name = "backup.zip") {
        Write("d/arc/" + std::string(name), test_archives::BuildZip(members));
        const std::string path = std::string("d:\\arc\\") + name;
        ASSERT_NE(OpenArchive(path.c_str(), nullptr, &CurrentArchive), nullptr);
        ASSERT_TRUE(CurrentArchive.isOpen);
    }

    static void Associate(const char* extension, const char* command) {
        WriteProfileString("Extensions", extension, command);
    }

    // The texts of the message boxes shown so far.
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : test_driver::Boxes()) texts.push_back("[" + box.caption + "] " + box.text);
        return texts;
    }

private:
    char programs_[64];
};
