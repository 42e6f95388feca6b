// A scratch directory tree mapped as drive c: (and d:), with its own Windows
// directory, for tests that touch files through the DOS layer.  The host
// working directory moves into c:\ so that bare names resolve there.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos.h"

namespace test_support {

class ScratchTree {
public:
    ScratchTree() {
        char pattern[] = "/tmp/brindlemoor-test-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(root_ / "c");
        std::filesystem::create_directories(root_ / "d");
        std::filesystem::create_directories(root_ / "windows");
        previous_ = std::filesystem::current_path();
        Remember("BRINDLEMOOR_DRIVES", &previousDrives_);
        Remember("BRINDLEMOOR_WINDIR", &previousWindir_);
        const std::string map = "c=" + (root_ / "c").string() + ";d=" + (root_ / "d").string();
        setenv("BRINDLEMOOR_DRIVES", map.c_str(), 1);
        setenv("BRINDLEMOOR_WINDIR", (root_ / "windows").c_str(), 1);
        std::filesystem::current_path(root_ / "c");
        DosResetDrives();
    }
    ~ScratchTree() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(root_, ignored);
        // Later tests in the same process get back the drive map they had.
        Restore("BRINDLEMOOR_DRIVES", previousDrives_);
        Restore("BRINDLEMOOR_WINDIR", previousWindir_);
        DosResetDrives();
    }

private:
    static void Remember(const char* name, std::optional<std::string>* out) {
        const char* value = std::getenv(name);
        if (value) *out = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    std::optional<std::string> previousDrives_;
    std::optional<std::string> previousWindir_;

public:
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    std::filesystem::path Root() const { return root_; }
    std::filesystem::path C(const std::string& relative = "") const { return root_ / "c" / relative; }
    std::filesystem::path WindowsDir() const { return root_ / "windows"; }

    void Write(const std::filesystem::path& path, const std::string& content) const {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

}  // namespace test_support
