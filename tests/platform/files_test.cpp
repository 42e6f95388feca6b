// The file calls and OpenFile on DOS paths.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/dos.h"
#include "platform/files.h"
#include "tests/platform/scratch_drives.h"

namespace {

using FilesTest = ScratchDrives;

TEST_F(FilesTest, WritesReadsAndSeeks) {
    HFILE f = _lcreat("c:\\Out.TXT", 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "hello world", 11), 11u);
    EXPECT_EQ(_lwrite(f, "", 0), 0u);
    EXPECT_EQ(_llseek(f, 0, SEEK_FROM_END), 11);
    EXPECT_EQ(_llseek(f, -5, SEEK_FROM_CURRENT), 6);
    char buf[32] = {};
    EXPECT_EQ(_lread(f, buf, sizeof buf), 5u);  // short only at the end
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(_lread(f, buf, sizeof buf), 0u);
    EXPECT_EQ(_llseek(f, -1, SEEK_FROM_START + 5), -1);  // no such origin
    EXPECT_EQ(_llseek(f, -12, SEEK_FROM_END), -1);       // before the start
    EXPECT_EQ(_llseek(f, 0, SEEK_FROM_CURRENT), 11);     // position kept
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(Read("c/Out.TXT"), "hello world");  // created as spelled

    f = _lopen("c:\\OUT.txt", READ);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "x", 1), static_cast<UINT>(-1));  // opened for reading
    EXPECT_EQ(_lread(f, buf, 5), 5u);
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_EQ(_lclose(f), 0);
}

TEST_F(FilesTest, CreatingAnExistingNameTruncatesThatFile) {
    Write("c/Keep.Txt", "old content");
    HFILE f = _lcreat("c:\\keep.txt", 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "new", 3), 3u);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(Read("c/Keep.Txt"), "new");
    EXPECT_FALSE(Exists("c/keep.txt"));
}

TEST_F(FilesTest, RefusesWhatIsNoPlainFileOrLiesOutside) {
    MakeDir("c/dir");
    ASSERT_EQ(::mkfifo(Host("c/pipe").c_str(), 0644), 0);
    Write("outside/secret", "s");
    Link(Host("outside/secret"), "c/out");
    Link(Host("outside/new"), "c/dangling");

    EXPECT_EQ(_lopen("c:\\dir", READ), HFILE_ERROR);
    EXPECT_EQ(_lopen("c:\\pipe", READ), HFILE_ERROR);  // would block otherwise
    EXPECT_EQ(_lopen("c:\\missing", READ), HFILE_ERROR);
    EXPECT_EQ(_lopen("c:\\out", READ), HFILE_ERROR);
    EXPECT_EQ(_lopen("q:\\x", READ), HFILE_ERROR);
    EXPECT_EQ(_lcreat("c:\\dir", 0), HFILE_ERROR);
    EXPECT_EQ(_lcreat("c:\\", 0), HFILE_ERROR);
    EXPECT_EQ(_lcreat("c:\\out", 0), HFILE_ERROR);
    EXPECT_EQ(_lcreat("c:\\dangling", 0), HFILE_ERROR);
    EXPECT_EQ(_lcreat("c:\\nodir\\x", 0), HFILE_ERROR);
    EXPECT_FALSE(Exists("outside/new"));
    EXPECT_EQ(Read("outside/secret"), "s");
}

TEST_F(FilesTest, OnlyHandlesItGaveOutCount) {
    HFILE f = _lcreat("c:\\a", 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(_lclose(f), HFILE_ERROR);  // twice
    char c;
    EXPECT_EQ(_lread(f, &c, 1), static_cast<UINT>(-1));
    // Descriptors the file calls did not open are never touched.
    EXPECT_EQ(_lclose(STDERR_FILENO), HFILE_ERROR);
    EXPECT_EQ(_lwrite(STDOUT_FILENO, "x", 1), static_cast<UINT>(-1));
    EXPECT_EQ(_lclose(HFILE_ERROR), HFILE_ERROR);
    EXPECT_NE(::fcntl(STDERR_FILENO, F_GETFD), -1);
}

TEST_F(FilesTest, PositionsReachFourGigabytesLessOne) {
    HFILE f = _lcreat("c:\\big", 0);
    ASSERT_NE(f, HFILE_ERROR);
    const DWORD nearEnd = 0xFFFFFFF0u;
    EXPECT_EQ(static_cast<DWORD>(_llseek(f, static_cast<LONG>(nearEnd), SEEK_FROM_START)), nearEnd);
    EXPECT_EQ(_lwrite(f, "0123456789abcdefgh", 18), 15u);  // a sparse file ending at 4 GB - 1
    EXPECT_EQ(_lwrite(f, "x", 1), static_cast<UINT>(-1));
    EXPECT_EQ(static_cast<DWORD>(_llseek(f, 0, SEEK_FROM_END)), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<DWORD>(_llseek(f, -15, SEEK_FROM_END)), nearEnd);
    char buf[16] = {};
    EXPECT_EQ(_lread(f, buf, 15), 15u);
    EXPECT_STREQ(buf, "0123456789abcde");
    EXPECT_EQ(_llseek(f, 1, SEEK_FROM_END), -1);  // 4 GB is beyond a 32-bit position
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(DosFileSize("c:\\big"), 0xFFFFFFFFl);
    FindData fd;
    ASSERT_EQ(DosFindFirst("c:\\big", 0, &fd), 0);
    EXPECT_EQ(fd.size, 0xFFFFFFFFu);
}

TEST_F(FilesTest, OpenFileOpensTestsDeletesAndReports) {
    Write("c/Lists/Names.Lst", "a.txt");
    ASSERT_EQ(DosChDir("c:\\lists"), 0);
    OFSTRUCT of;

    HFILE f = OpenFile("NAMES.LST", &of, OF_READ | OF_PROMPT);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "c:\\lists\\names.lst");
    EXPECT_EQ(of.cBytes, sizeof of);
    char buf[8] = {};
    EXPECT_EQ(_lread(f, buf, 8), 5u);
    EXPECT_EQ(_lclose(f), 0);

    HFILE exists = OpenFile("c:\\lists\\names.lst", &of, OF_EXIST);
    EXPECT_GT(exists, 0);
    EXPECT_EQ(_lclose(exists), HFILE_ERROR);  // not left open

    // A missing file fails at once, with "file not found"; no prompt waits.
    EXPECT_EQ(OpenFile("c:\\lists\\none.lst", &of, OF_READ | OF_PROMPT), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, 2);
    EXPECT_EQ(OpenFile("q:\\x", &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, 15);

    EXPECT_EQ(OpenFile("c:\\lists\\Later.Txt", &of, OF_PARSE), 0);
    EXPECT_STREQ(of.szPathName, "c:\\lists\\later.txt");
    EXPECT_FALSE(Exists("c/Lists/later.txt"));

    f = OpenFile("c:\\lists\\names.lst", &of, OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lclose(f), 0);
    f = OpenFile(nullptr, &of, OF_REOPEN | OF_READ);  // the kept path
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lclose(f), 0);

    EXPECT_GT(OpenFile("c:\\lists\\names.lst", &of, OF_DELETE), 0);
    EXPECT_FALSE(Exists("c/Lists/Names.Lst"));
    EXPECT_EQ(OpenFile("c:\\lists\\names.lst", &of, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, 2);
}

}  // namespace

namespace {

// Reads and seeks in every pattern an archive walk or a decoder makes them
// (small reads a few bytes apart, reads across the read-ahead block's end,
// reads larger than it, seeks back and forth) return the file's bytes, and
// a write through the same handle is seen by the next read.
TEST_F(FilesTest, ReadAheadGivesTheFilesBytesWhereverTheReadsGo) {
    std::string content(100000, '\0');
    std::uint32_t seed = 12345;
    for (char& c : content) {
        seed = seed * 1103515245 + 12345;
        c = static_cast<char>(seed >> 16);
    }
    Write("c/data.bin", content);
    HFILE f = _lopen("c:\\data.bin", READ_WRITE);
    ASSERT_NE(f, HFILE_ERROR);

    struct Step {
        int origin;
        LONG offset;
        UINT count;
    };
    const Step steps[] = {
        {SEEK_FROM_START, 0, 4},          {SEEK_FROM_CURRENT, 0, 26},   {SEEK_FROM_CURRENT, 0, 17},
        {SEEK_FROM_CURRENT, 3000, 30},    {SEEK_FROM_START, 32760, 16},  // across the block's end
        {SEEK_FROM_START, 10, 5},         {SEEK_FROM_START, 40000, 40000},
        {SEEK_FROM_CURRENT, -50000, 100}, {SEEK_FROM_END, -10, 64},      // short at the end
        {SEEK_FROM_START, 99999, 1},      {SEEK_FROM_START, 65530, 65534},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.origin) + " " + std::to_string(s.offset) + " " + std::to_string(s.count));
        const LONG at = _llseek(f, s.offset, s.origin);
        ASSERT_GE(at, 0);
        std::string got(s.count, '\0');
        const UINT n = _lread(f, got.data(), s.count);
        const std::size_t expected = std::min<std::size_t>(s.count, content.size() - static_cast<std::size_t>(at));
        ASSERT_EQ(n, expected);
        EXPECT_TRUE(got.substr(0, n) == content.substr(static_cast<std::size_t>(at), n));
        EXPECT_EQ(_llseek(f, 0, SEEK_FROM_CURRENT), at + static_cast<LONG>(n));
    }

    char small[8];
    ASSERT_EQ(_llseek(f, 100, SEEK_FROM_START), 100);
    ASSERT_EQ(_lread(f, small, 8), 8u);  // now held read ahead
    ASSERT_EQ(_llseek(f, 102, SEEK_FROM_START), 102);
    ASSERT_EQ(_lwrite(f, "XYZ", 3), 3u);
    ASSERT_EQ(_llseek(f, 100, SEEK_FROM_START), 100);
    ASSERT_EQ(_lread(f, small, 8), 8u);
    EXPECT_EQ(std::string(small, 8), content.substr(100, 2) + "XYZ" + content.substr(105, 3));
    EXPECT_EQ(_lclose(f), 0);
}

// Within a run the DOS view answers from the listings it keeps; every
// answer must be the one the host gives outside a run, also after the
// view's own calls have created and removed files and directories.
TEST_F(FilesTest, KeptListingsAnswerAsTheHostDoes) {
    auto script = [this](bool keep) {
        std::filesystem::remove_all(Host("c/w"));
        Write("c/w/Dir/Name.TXT", "n");
        Write("c/w/Dir/A.txt", "upper");
        Write("c/w/Dir/a.txt", "lower");
        std::optional<KeepDirectoryListings> listings;
        if (keep) listings.emplace();
        std::string log;
        auto note = [&log](const std::string& what, long value) { log += what + "=" + std::to_string(value) + ";"; };
        note("size name", DosFileSize("c:\\w\\dir\\name.txt"));
        note("size A", DosFileSize("c:\\w\\DIR\\A.txt"));
        note("size a", DosFileSize("c:\\w\\dir\\a.TXT"));  // no exact spelling: the smallest name, A.txt
        note("exists new", DosFileExists("c:\\w\\dir\\new.txt"));
        HFILE f = _lcreat("c:\\w\\dir\\New.Txt", 0);
        note("create", f != HFILE_ERROR);
        _lwrite(f, "12345", 5);
        _lclose(f);
        note("size new", DosFileSize("c:\\w\\DIR\\NEW.TXT"));
        note("mkdir", DosMkDir("c:\\w\\dir\\Sub"));
        note("chdir", DosChDir("c:\\w\\DIR\\SUB"));
        f = _lcreat("inner.txt", 0);
        note("create inner", f != HFILE_ERROR);
        _lclose(f);
        note("exists inner", DosFileExists("c:\\w\\dir\\sub\\INNER.TXT"));
        note("chdir file", DosChDir("c:\\w\\dir\\new.txt"));
        note("chdir root", DosChDir("c:\\"));
        note("unlink", DosUnlink("c:\\w\\dir\\new.txt"));
        note("exists after unlink", DosFileExists("c:\\w\\dir\\new.txt"));
        note("unlink inner", DosUnlink("c:\\w\\dir\\sub\\inner.txt"));
        note("rmdir", DosRmDir("c:\\w\\dir\\sub"));
        note("chdir removed", DosChDir("c:\\w\\dir\\sub"));
        note("mkdir again", DosMkDir("c:\\w\\dir\\SUB"));
        note("exists in new", DosFileExists("c:\\w\\dir\\sub\\inner.txt"));
        return log + Read("c/w/Dir/New.Txt") + "|" + std::to_string(Exists("c/w/Dir/sub"));
    };
    EXPECT_EQ(script(true), script(false));
}

}  // namespace
