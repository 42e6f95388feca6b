// Runs the brindlemoor program headless in the scratch world, answers fed on
// standard input, standard error captured.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scratch_tree.h"

class ProgramRun : public ::testing::Test {
protected:
    struct Result {
        int status = -1;
        std::string err;
    };

    void SetUp() override {
        world_.emplace(test_support::ScratchTree::Start::kOutsideDrives);
        base_ = world_->Root().string();
        drives_ = "c=" + Host("c") + ";d=" + Host("d");
    }
    void TearDown() override { world_.reset(); }

    std::string Host(const std::string& relative) const { return world_->Host(relative); }

    // Runs the program with the arguments (a command line as typed) and the
    // lines of input; the drive map may be replaced (e.g. to cap free space).
    Result Run(const std::string& arguments, const std::string& input = "") {
        const test_support::ProcessOutcome run =
            test_support::RunBrindlemoorCommand({base_, base_, drives_, {}}, arguments, input);
        return {run.status, run.errors};
    }

    // The same started without waiting and with no input; the process id.
    pid_t Start(const std::string& arguments) {
        return test_support::StartBrindlemoorCommand({base_, base_, drives_, {}}, arguments);
    }

    void SetDrives(const std::string& map) { drives_ = map; }

    void Write(const std::string& relative, const std::string& content) const { world_->Write(relative, content); }
    std::string Read(const std::string& relative) const { return world_->Read(Host(relative)); }
    bool Exists(const std::string& relative) const { return world_->Exists(relative); }
    std::vector<std::string> Files(const std::string& relative) const { return world_->Files(relative); }
    // Runs a shell command in the scratch directory; true when it succeeded.
    bool Shell(const std::string& command) const {
        return std::system(("cd '" + base_ + "' && " + command).c_str()) == 0;
    }

private:
    std::optional<test_support::ScratchTree> world_;
    std::string base_;
    std::string drives_;
};
