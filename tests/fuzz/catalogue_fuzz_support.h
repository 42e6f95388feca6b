// Shared by the header-walk fuzzers: each input becomes an archive file on a
// scratch drive, which is then opened the ordinary way.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>

#include "catalogue/archive.h"
#include "platform/dos.h"

namespace fuzz_support {

// A scratch directory mapped as drive c:, made once per process.  Memory
// backed where possible: every input is written and read back as a file.
inline const std::string& ScratchRoot() {
    static const std::string root = [] {
        char shm[] = "/dev/shm/brindlemoor-fuzz-XXXXXX";
        char tmp[] = "/tmp/brindlemoor-fuzz-XXXXXX";
        const char* made = mkdtemp(shm);
        if (!made) made = mkdtemp(tmp);
        std::string dir = made ? made : "/tmp";
        static std::string removeAtExit;
        removeAtExit = made ? dir : "";
        std::atexit([] {
            std::error_code ignored;
            if (!removeAtExit.empty()) std::filesystem::remove_all(removeAtExit, ignored);
        });
        setenv("BRINDLEMOOR_DRIVES", ("c=" + dir).c_str(), 1);
        setenv("BRINDLEMOOR_WINDIR", dir.c_str(), 1);
        setenv("BRINDLEMOOR_HEADLESS", "1", 1);
        DosResetDrives();
        return dir;
    }();
    return root;
}

// Writes the bytes to c:\<name>, opens it, reads every member name, closes.
inline void OpenBytes(const char* name, const unsigned char* data, std::size_t size) {
    const std::string host = ScratchRoot() + "/" + name;
    if (FILE* f = std::fopen(host.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    ArchiveRecord record;
    ResetArchiveRecord(&record);
    OpenArchive(name, "c:\\", &record);
    std::size_t total = 0;
    for (int i = 0; i < record.memberCount; ++i) {
        const char* member = record.members[i].name;
        while (member && *member++) ++total;  // every name is a readable string
    }
    if (record.isOpen && record.memberCount == 0) std::abort();  // open means members
    CloseArchive(&record);
    (void)total;
}

}  // namespace fuzz_support
