// A scratch world for tests of the DOS layer: a temporary directory holding
// host directories for drives (c/, d/, ...) and a Windows directory
// (windows/), with BRINDLEMOOR_DRIVES and BRINDLEMOOR_WINDIR pointing at
// them.  Everything is put back (environment, drive table, host working
// directory) and removed when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/dos.h"

class ScratchDrives : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/brindlemoor-platform-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        base_ = std::filesystem::canonical(templ).string();
        Save("BRINDLEMOOR_DRIVES", savedDrives_);
        Save("BRINDLEMOOR_WINDIR", savedWindir_);
        char* here = ::getcwd(nullptr, 0);
        savedCwd_ = here ? here : "/";
        std::free(here);
        std::filesystem::create_directories(Host("c"));
        std::filesystem::create_directories(Host("d"));
        std::filesystem::create_directories(Host("windows"));
        ::setenv("BRINDLEMOOR_WINDIR", Host("windows").c_str(), 1);
        // Started in the scratch directory, outside every drive: the program
        // begins at c:\.
        ASSERT_EQ(::chdir(base_.c_str()), 0);
        MapDrives("c=" + Host("c") + ";d=" + Host("d"));
    }

    void TearDown() override {
        if (::chdir(savedCwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << savedCwd_;
        Restore("BRINDLEMOOR_DRIVES", savedDrives_);
        Restore("BRINDLEMOOR_WINDIR", savedWindir_);
        DosResetDrives();
        std::error_code ignored;
        // Read-only files and directories must not stop the clean-up.
        for (auto& e : std::filesystem::recursive_directory_iterator(base_, ignored))
            if (!e.is_symlink()) ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
        std::filesystem::remove_all(base_, ignored);
    }

    // Host path below the scratch directory.
    std::string Host(const std::string& relative) const { return base_ + "/" + relative; }

    // Sets the drive map and reloads it (the current directories start anew).
    void MapDrives(const std::string& map) {
        ::setenv("BRINDLEMOOR_DRIVES", map.c_str(), 1);
        DosResetDrives();
    }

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

    void MakeDir(const std::string& relative) const { std::filesystem::create_directories(Host(relative)); }

    void Link(const std::string& target, const std::string& relative) const {
        ASSERT_EQ(::symlink(target.c_str(), Host(relative).c_str()), 0) << relative;
    }

private:
    static void Save(const char* name, std::optional<std::string>& slot) {
        const char* v = std::getenv(name);
        if (v) slot = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            ::setenv(name, slot->c_str(), 1);
        else
            ::unsetenv(name);
    }

    std::string base_;
    std::string savedCwd_;
    std::optional<std::string> savedDrives_;
    std::optional<std::string> savedWindir_;
};
