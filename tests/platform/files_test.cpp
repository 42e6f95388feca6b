// The file calls and OpenFile on DOS paths.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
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
