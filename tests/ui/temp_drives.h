// A scratch tree mapped as drives c: and d: and used as the Windows directory,
// for tests of the dialogs that browse and change paths.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos.h"

class TempDrives {
public:
    TempDrives() {
        char pattern[] = "/tmp/brindlemoor-ui-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(root_ / "c");
        std::filesystem::create_directories(root_ / "d");
        std::filesystem::create_directories(root_ / "win");
        const std::string map = "c=" + (root_ / "c").string() + ";d=" + (root_ / "d").string();
        setenv("BRINDLEMOOR_DRIVES", map.c_str(), 1);
        setenv("BRINDLEMOOR_WINDIR", (root_ / "win").c_str(), 1);
        DosResetDrives();
    }
    ~TempDrives() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    // Host path of a DOS-style relative path on a drive: Host('c', "unzip/sub").
    std::filesystem::path Host(char drive, const std::string& relative = "") const {
        return root_ / std::string(1, drive) / relative;
    }
    void MakeDir(char drive, const std::string& relative) const {
        std::filesystem::create_directories(Host(drive, relative));
    }
    void MakeFile(char drive, const std::string& relative, const std::string& content = "x") const {
        std::filesystem::create_directories(Host(drive, relative).parent_path());
        std::ofstream(Host(drive, relative), std::ios::binary) << content;
    }
    std::filesystem::path WindowsDir() const { return root_ / "win"; }

private:
    std::filesystem::path root_;
};
