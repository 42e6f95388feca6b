// Runs the brindlemoor program headless in a scratch world: a temporary
// directory with host directories for drives c: and d: and a Windows
// directory, answers fed on standard input, standard error captured.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

class ProgramRun : public ::testing::Test {
protected:
    struct Result {
        int status = -1;
        std::string err;
    };

    void SetUp() override {
        char templ[] = "/tmp/brindlemoor-run-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        base_ = std::filesystem::canonical(templ).string();
        for (const char* d : {"c", "d", "windows"}) std::filesystem::create_directories(Host(d));
        drives_ = "c=" + Host("c") + ";d=" + Host("d");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }

    std::string Host(const std::string& relative) const { return base_ + "/" + relative; }

    // Runs the program with the arguments (a command line as typed) and the
    // lines of input; the drive map may be replaced (e.g. to cap free space).
    Result Run(const std::string& arguments, const std::string& input = "") {
        const test_support::ProcessOutcome run =
            test_support::RunBrindlemoorCommand({base_, base_, drives_, {}}, arguments, input);
        return {run.status, run.errors};
    }

    void SetDrives(const std::string& map) { drives_ = map; }

    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories(std::filesystem::path(Host(relative)).parent_path());
        std::ofstream(Host(relative), std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& relative) const {
        struct stat st {};
        return ::lstat(Host(relative).c_str(), &st) == 0;
    }
    // Regular files below a host directory, relative paths, sorted.
    std::vector<std::string> Files(const std::string& relative) const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::recursive_directory_iterator(Host(relative)))
            if (e.is_regular_file())
                out.push_back(std::filesystem::relative(e.path(), Host(relative)).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Runs a shell command in the scratch directory; true when it succeeded.
    bool Shell(const std::string& command) const {
        return std::system(("cd '" + base_ + "' && " + command).c_str()) == 0;
    }

private:
    std::string base_;
    std::string drives_;
};
