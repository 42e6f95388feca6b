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
#include "tests/support/archive_builder.h"
#include "tests/support/test_driver.h"

// Drives c: and d: and a Windows directory in a scratch tree, and a recorder
// script for tests that start programs.  Named apart from the other test
// fixtures so that no two inline definitions of one class meet in the test
// binary.
class WorkflowDrives : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/brindlemoor-workflows-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        base_ = std::filesystem::canonical(pattern).string();
        for (const char* dir : {"c", "d", "windows"}) std::filesystem::create_directories(Host(dir));
        SaveEnvironment("BRINDLEMOOR_DRIVES", 0);
        SaveEnvironment("BRINDLEMOOR_WINDIR", 1);
        ::setenv("BRINDLEMOOR_WINDIR", Host("windows").c_str(), 1);
        ::setenv("BRINDLEMOOR_DRIVES", ("c=" + Host("c") + ";d=" + Host("d")).c_str(), 1);
        DosResetDrives();
    }

    void TearDown() override {
        for (int i = 0; i < 2; ++i) {
            const char* name = i == 0 ? "BRINDLEMOOR_DRIVES" : "BRINDLEMOOR_WINDIR";
            if (hadEnvironment_[i]) ::setenv(name, environment_[i].c_str(), 1);
            else ::unsetenv(name);
        }
        DosResetDrives();
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }

    std::string Host(const std::string& relative) const { return base_ + "/" + relative; }

    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories(std::filesystem::path(Host(relative)).parent_path());
        std::ofstream(Host(relative), std::ios::binary) << content;
    }

    std::string Read(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool Exists(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }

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

private:
    void SaveEnvironment(const char* name, int slot) {
        const char* value = std::getenv(name);
        hadEnvironment_[slot] = value != nullptr;
        environment_[slot] = value ? value : "";
    }

    std::string base_;
    bool hadEnvironment_[2] = {false, false};
    std::string environment_[2];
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
