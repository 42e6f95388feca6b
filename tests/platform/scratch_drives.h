// The scratch world as a test fixture, for tests of the DOS layer and the
// engine: paths are given relative to the tree ("c/out/a.txt"), and the
// program begins at c:\ (the host working directory is outside every drive).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/scratch_tree.h"

class ScratchDrives : public ::testing::Test {
protected:
    void SetUp() override { world_.emplace(test_support::ScratchTree::Start::kOutsideDrives); }
    void TearDown() override { world_.reset(); }

    // Host path below the scratch directory.
    std::string Host(const std::string& relative) const { return world_->Host(relative); }
    // Sets the drive map and reloads it (the current directories start anew).
    void MapDrives(const std::string& map) { world_->MapDrives(map); }
    void Write(const std::string& relative, const std::string& content) const { world_->Write(relative, content); }
    std::string Read(const std::string& relative) const { return world_->Read(Host(relative)); }
    bool Exists(const std::string& relative) const { return world_->Exists(relative); }
    void MakeDir(const std::string& relative) const { std::filesystem::create_directories(Host(relative)); }
    void Link(const std::string& target, const std::string& relative) const {
        ASSERT_EQ(::symlink(target.c_str(), Host(relative).c_str()), 0) << relative;
    }

private:
    std::optional<test_support::ScratchTree> world_;
};
