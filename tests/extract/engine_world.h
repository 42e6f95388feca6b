// A scratch world for tests of the extraction engine: drives c: and d: on
// temporary host directories, the engine's globals and the settings it reads
// reset, a target directory c:\out\, and a builder for an "archive" file on
// d: whose members' data lie one after another, with their headers made in
// memory.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <random>
#include <deque>
#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "extract/output_file.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "state/crc32.h"
#include "state/output_sink.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "tests/platform/scratch_drives.h"

class EngineWorld : public ScratchDrives {
protected:
    void SetUp() override {
        ScratchDrives::SetUp();
        ResetProgramState();
        std::strcpy(g_settings.ExtractPath, "c:\\out\\");
        OverallDone = 1;
        std::strcpy(TargetDirectory, "c:\\out\\");
        MakeDir("c/out");
    }

    void TearDown() override {
        CloseForDispatch();
        ResetProgramState();
        ScratchDrives::TearDown();
    }

    // Adds a member; its data is stored as given (for stored members, the
    // data is the file).  The header's CRC and sizes follow the data unless
    // changed afterwards through the returned reference.
    MemberHeader& Add(const std::string& name, const std::string& data, WORD method = 0) {
        names_.push_back(name);
        data_.push_back(data);
        MemberHeader m{};
        m.name = names_.back().data();
        m.selected = 1;
        m.method = method;
        m.kind = kZipArchive;
        m.modDate = static_cast<WORD>(((1994 - 1980) << 9) | (3 << 5) | 5);  // 5 March 1994
        m.modTime = static_cast<WORD>((13 << 11) | (45 << 5) | (30 / 2));   // 13:45:30
        m.crc32 = Crc32Update(0xFFFFFFFFu, data.data(), data.size()) ^ 0xFFFFFFFFu;
        m.compressedSize = static_cast<DWORD>(data.size());
        m.uncompressedSize = static_cast<DWORD>(data.size());
        members_.push_back(m);
        return members_.back();
    }

    // Writes d:\arc.bin with every member's data and opens it; the members'
    // dataOffset and fileHandle are set.  Returns the record of the archive.
    ArchiveRecord* Build(std::size_t trimEnd = 0) {
        std::string file = "HEAD";
        for (std::size_t i = 0; i < members_.size(); ++i) {
            members_[i].dataOffset = static_cast<DWORD>(file.size());
            file += data_[i];
        }
        file.resize(file.size() - trimEnd);
        Write("d/arc.bin", file);
        const HFILE handle = _lopen("d:\\arc.bin", READ);
        EXPECT_NE(handle, HFILE_ERROR);
        for (auto& m : members_) m.fileHandle = handle;
        table_.assign(members_.begin(), members_.end());
        archive_ = ArchiveRecord{};
        archive_.isOpen = 1;
        archive_.kind = kZipArchive;
        std::strcpy(archive_.path, "d:\\arc.bin");
        archive_.memberCount = static_cast<std::int16_t>(table_.size());
        archive_.members = table_.data();
        _lclose(handle);
        for (auto& m : members_) m.fileHandle = 0;
        return &archive_;
    }

    // Deterministic bytes that do not compress.
    static std::string Noise(std::size_t n, unsigned seed = 7) {
        std::mt19937 rng(seed);
        std::string s(n, '\0');
        for (auto& c : s) c = static_cast<char>(rng());
        return s;
    }

    // The member table of the archive built last.
    MemberHeader& Member(std::size_t i) { return table_[i]; }

    // Opens the archive file for tests that call the dispatch directly.
    void OpenForDispatch() {
        const HFILE handle = _lopen(archive_.path, READ);
        ASSERT_NE(handle, HFILE_ERROR);
        for (auto& m : table_) m.fileHandle = handle;
        openHandle_ = handle;
    }
    void CloseForDispatch() {
        if (openHandle_ > 0) _lclose(openHandle_);
        openHandle_ = 0;
    }

    // Modification time of a host file as DOS date and time words.
    void HostTime(const std::string& relative, WORD* date, WORD* time) const {
        struct stat st {};
        ASSERT_EQ(::stat(Host(relative).c_str(), &st), 0) << relative;
        std::tm t{};
        localtime_r(&st.st_mtime, &t);
        *date = static_cast<WORD>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
        *time = static_cast<WORD>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
    }

    // Everything below a host directory, as relative paths ("a", "a/b").
    std::vector<std::string> Tree(const std::string& relative) const {
        std::vector<std::string> out;
        const std::filesystem::path root = Host(relative);
        for (auto& e : std::filesystem::recursive_directory_iterator(root))
            out.push_back(std::filesystem::relative(e.path(), root).string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::deque<std::string> names_;
    std::deque<std::string> data_;
    std::vector<MemberHeader> members_;
    std::vector<MemberHeader> table_;
    ArchiveRecord archive_{};
    HFILE openHandle_ = 0;
};

// How many bytes the pending output file of the member being decoded holds
// (a handle is the host descriptor), or -1 when a file already stands under
// the member's own name, dosPath, which must wait for the complete member.
inline long PendingOutputSize(const char* dosPath) {
    if (DosFileExists(dosPath)) return -1;
    struct stat st {};
    return ::fstat(Sink.outputFile, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}
