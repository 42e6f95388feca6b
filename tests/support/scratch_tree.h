// The tests' one scratch world: a temporary directory tree holding host
// directories for drives c: and d: and a Windows directory, with
// BRINDLEMOOR_DRIVES and BRINDLEMOOR_WINDIR pointing at them and the drive
// table reloaded.  The host working directory moves into c:\ (bare names
// resolve there) or, asked, into the tree outside every drive (the program
// then begins at c:\).  When it goes, the working directory, the environment
// and the drive table are put back and the tree is removed, read-only files
// and all.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos.h"

namespace test_support {

class ScratchTree {
public:
    enum class Start { kInDriveC, kOutsideDrives };

    explicit ScratchTree(Start start = Start::kInDriveC) {
        char pattern[] = "/tmp/brindlemoor-test-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        root_ = std::filesystem::canonical(pattern);
        for (const char* dir : {"c", "d", "windows"}) std::filesystem::create_directories(root_ / dir);
        previous_ = std::filesystem::current_path();
        Remember("BRINDLEMOOR_DRIVES", &previousDrives_);
        Remember("BRINDLEMOOR_WINDIR", &previousWindir_);
        setenv("BRINDLEMOOR_WINDIR", (root_ / "windows").c_str(), 1);
        // The desktop's MIME database and default applications come from
        // the tree (empty unless a test writes them), never from the host.
        for (std::size_t i = 0; i < kDesktopVariables.size(); ++i) {
            Remember(kDesktopVariables[i], &previousDesktop_[i]);
            setenv(kDesktopVariables[i], Host(std::string("xdg/") + kDesktopVariables[i]).c_str(), 1);
        }
        std::filesystem::current_path(start == Start::kInDriveC ? root_ / "c" : root_);
        MapDrives("c=" + Host("c") + ";d=" + Host("d"));
    }
    ~ScratchTree() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        // Later tests in the same process get back the drive map they had.
        Restore("BRINDLEMOOR_DRIVES", previousDrives_);
        Restore("BRINDLEMOOR_WINDIR", previousWindir_);
        for (std::size_t i = 0; i < kDesktopVariables.size(); ++i) Restore(kDesktopVariables[i], previousDesktop_[i]);
        DosResetDrives();
        // Read-only files and directories must not stop the clean-up.
        for (auto& e : std::filesystem::recursive_directory_iterator(root_, ignored))
            if (!e.is_symlink()) ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    std::filesystem::path Root() const { return root_; }
    std::filesystem::path C(const std::string& relative = "") const { return root_ / "c" / relative; }
    std::filesystem::path WindowsDir() const { return root_ / "windows"; }
    // Host path below the tree, as text.
    std::string Host(const std::string& relative) const { return (root_ / relative).string(); }

    // Sets the drive map and reloads it (the current directories start anew).
    void MapDrives(const std::string& map) const {
        setenv("BRINDLEMOOR_DRIVES", map.c_str(), 1);
        DosResetDrives();
    }

    // A path that is not absolute is taken below the tree.
    void Write(const std::filesystem::path& path, const std::string& content) const {
        const std::filesystem::path full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The regular files below a directory of the tree, as sorted relative
    // paths ("a.txt", "sub/b.txt"); none when the directory does not exist.
    std::vector<std::string> Files(const std::string& relative) const {
        std::vector<std::string> out;
        const std::filesystem::path directory = root_ / relative;
        if (!std::filesystem::exists(directory)) return out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(directory))
            if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), directory).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Whether the path names anything, a dangling link included.
    bool Exists(const std::filesystem::path& path) const {
        struct stat st {};
        return ::lstat((root_ / path).c_str(), &st) == 0;
    }

    // The directories standing in for the desktop's data and configuration.
    std::string DesktopData() const { return Host("xdg/XDG_DATA_HOME"); }
    std::string DesktopConfig() const { return Host("xdg/XDG_CONFIG_HOME"); }

private:
    static constexpr std::array<const char*, 4> kDesktopVariables = {"XDG_DATA_HOME", "XDG_DATA_DIRS",
                                                                     "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};

    static void Remember(const char* name, std::optional<std::string>* out) {
        const char* value = std::getenv(name);
        if (value) *out = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }

    std::filesystem::path root_;
    std::filesystem::path previous_;
    std::optional<std::string> previousDrives_;
    std::optional<std::string> previousWindir_;
    std::array<std::optional<std::string>, 4> previousDesktop_;
};

}  // namespace test_support
