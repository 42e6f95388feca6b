// Directory creation and removal, deletion, file facts, free space, dates.
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <ctime>

#include "platform/dos.h"
#include "platform/files.h"
#include "tests/platform/scratch_drives.h"

namespace {

using DosOpsTest = ScratchDrives;

// Drive letters and names are case-insensitive, but a new directory keeps the case it was given.
TEST_F(DosOpsTest, MakesAndRemovesDirectories) {
    EXPECT_EQ(DosMkDir("c:\\New"), 0);
    EXPECT_TRUE(Exists("c/New"));  // made as spelled
    EXPECT_EQ(DosMkDir("c:\\new"), -1);        // exists
    // The parent "a" does not exist, and only one level is created per call.
    EXPECT_EQ(DosMkDir("c:\\a\\b"), -1);       // one level at a time
    EXPECT_EQ(DosMkDir("c:\\"), -1);
    EXPECT_EQ(DosMkDir("c:\\new\\..\\..\\up"), 0);  // stays on the drive
    EXPECT_TRUE(Exists("c/up"));

    Write("c/New/f", "");
    EXPECT_EQ(DosRmDir("c:\\new"), -1);        // not empty
    EXPECT_EQ(DosRmDir("c:\\new\\f"), -1);     // not a directory
    EXPECT_EQ(DosRmDir("c:\\"), -1);           // a root
    ASSERT_EQ(DosChDir("c:\\up"), 0);
    // The directory that is current on c: cannot be removed; once the current directory moves back
    // to the root, the same call succeeds.
    EXPECT_EQ(DosRmDir("c:\\up"), -1);         // current directory of c:
    EXPECT_TRUE(Exists("c/up"));
    ASSERT_EQ(DosChDir("\\"), 0);
    EXPECT_EQ(DosRmDir("C:\\UP"), 0);
    EXPECT_FALSE(Exists("c/up"));
}

TEST_F(DosOpsTest, DeletesOnlyWhatItMay) {
    Write("c/a.txt", "");
    Write("c/ro.txt", "");
    ::chmod(Host("c/ro.txt").c_str(), 0444);
    MakeDir("c/dir");
    Write("outside/keep", "k");
    Link(Host("outside/keep"), "c/link");

    EXPECT_EQ(DosUnlink("c:\\A.TXT"), 0);
    EXPECT_FALSE(Exists("c/a.txt"));
    EXPECT_EQ(DosUnlink("c:\\a.txt"), -1);
    // The file was made read-only by the chmod above and is still there after the failed call.
    EXPECT_EQ(DosUnlink("c:\\ro.txt"), -1);  // read-only
    EXPECT_TRUE(Exists("c/ro.txt"));
    EXPECT_EQ(DosUnlink("c:\\dir"), -1);
    // Only the link is removed; the file it points to outside the drive keeps its contents.
    EXPECT_EQ(DosUnlink("c:\\link"), 0);     // the link goes, its target stays
    EXPECT_FALSE(Exists("c/link"));
    EXPECT_EQ(Read("outside/keep"), "k");
}

TEST_F(DosOpsTest, ReportsExistenceAndSize) {
    Write("c/Data.Bin", std::string(1234, 'x'));
    MakeDir("c/dir");
    EXPECT_TRUE(DosFileExists("c:\\data.bin"));
    EXPECT_EQ(DosFileSize("c:\\data.bin"), 1234);
    // For a directory, DosFileExists reports false and DosFileSize returns -1, the same answer as
    // for a missing path or an unmapped drive.
    EXPECT_FALSE(DosFileExists("c:\\dir"));  // a directory is no file
    EXPECT_EQ(DosFileSize("c:\\dir"), -1);
    EXPECT_FALSE(DosFileExists("c:\\none"));
    EXPECT_EQ(DosFileSize("q:\\data.bin"), -1);
}

// Drive numbers here are 0 for the current drive, 3 for c: and 4 for d:, which agrees with the
// mapping and the comments below; 9 is unmapped and fails.
TEST_F(DosOpsTest, FreeSpaceFitsThirtyTwoBitsAndHonoursTheCap) {
    DiskFree df{};
    ASSERT_EQ(DosGetDiskFree(3, &df), 0);
    // The product is taken in 64 bits so that the check against 0xFFFFFFFF is not defeated by
    // 32-bit wraparound.
    std::uint64_t bytes = std::uint64_t{df.availableClusters} * df.bytesPerSector * df.sectorsPerCluster;
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(bytes, 0xFFFFFFFFu);
    EXPECT_LE(df.availableClusters, df.totalClusters);

    MapDrives("c=" + Host("c") + ",free=4096;d=" + Host("d") + ",free=1000");
    ASSERT_EQ(DosGetDiskFree(0, &df), 0);  // the current drive, c:
    EXPECT_EQ(df.availableClusters * df.bytesPerSector * df.sectorsPerCluster, 4096u);
    ASSERT_EQ(DosGetDiskFree(4, &df), 0);
    // The cap of 1000 is reported as 512, because only whole sectors are counted.
    EXPECT_EQ(df.availableClusters * df.bytesPerSector * df.sectorsPerCluster, 512u);  // whole sectors
    EXPECT_EQ(DosGetDiskFree(9, &df), -1);
}

// The free space in bytes is the host's whole figure, not a 32-bit
// remainder; a free= cap shrinks by what is written and grows back by what
// is deleted.
TEST_F(DosOpsTest, FreeBytesAreTheWholeFigureAndTheCapShrinks) {
    std::uint64_t bytes = 0;
    ASSERT_EQ(DosGetFreeBytes(3, &bytes), 0);
    struct statvfs vfs {};
    ASSERT_EQ(::statvfs(Host("c").c_str(), &vfs), 0);
    const std::uint64_t host = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    // The test allows a 64 MiB difference (64 << 20), since the host's free space may change
    // between the two calls.
    EXPECT_LT(bytes > host ? bytes - host : host - bytes, 64u << 20);

    MapDrives("c=" + Host("c") + ",free=10000;d=" + Host("d"));
    HFILE f = _lcreat("c:\\a.bin", 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, std::string(3000, 'a').data(), 3000), 3000u);
    _lclose(f);
    ASSERT_EQ(DosGetFreeBytes(3, &bytes), 0);
    // 10000 - 3000 = 7000.
    EXPECT_EQ(bytes, 7000u);
    ASSERT_EQ(DosGetFreeBytes(4, &bytes), 0);  // another drive's figure is its own
    EXPECT_GT(bytes, 7000u);
    f = _lcreat("c:\\b.bin", 0);
    _lwrite(f, std::string(9000, 'b').data(), 9000);
    _lclose(f);
    ASSERT_EQ(DosGetFreeBytes(3, &bytes), 0);
    // Writing 9000 bytes against the 7000 left brings the figure to 0, not below it. Deleting
    // b.bin then gives back exactly what it took, so the figure returns to 7000.
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(DosUnlink("c:\\b.bin"), 0);
    ASSERT_EQ(DosGetFreeBytes(3, &bytes), 0);
    EXPECT_EQ(bytes, 7000u);
}

TEST_F(DosOpsTest, SetsAndGetsFileTimesInLocalTime) {
    HFILE f = _lcreat("c:\\stamp.txt", 0);
    ASSERT_NE(f, HFILE_ERROR);
    // 5 March 1994, 13:45:30.
    const WORD date = ((1994 - 1980) << 9) | (3 << 5) | 5;
    const WORD time = (13 << 11) | (45 << 5) | (30 / 2);
    EXPECT_EQ(DosSetFileTime(f, date, time), 0);
    WORD d = 0, t = 0;
    EXPECT_EQ(DosGetFileTime(f, &d, &t), 0);
    EXPECT_EQ(d, date);
    EXPECT_EQ(t, time);
    EXPECT_EQ(_lclose(f), 0);

    struct stat st {};
    // The host's modification time, read back in local time, must show the same fields. This
    // proves the DOS stamp is taken as local time, not UTC.
    ASSERT_EQ(::stat(Host("c/stamp.txt").c_str(), &st), 0);
    std::tm tm{};
    ::localtime_r(&st.st_mtime, &tm);
    EXPECT_EQ(tm.tm_year, 94);
    EXPECT_EQ(tm.tm_mon, 2);
    EXPECT_EQ(tm.tm_mday, 5);
    EXPECT_EQ(tm.tm_hour, 13);
    EXPECT_EQ(tm.tm_min, 45);
    EXPECT_EQ(tm.tm_sec, 30);

    // f was closed at the _lclose above, so the handle no longer works; 12345 was never opened.
    EXPECT_EQ(DosSetFileTime(f, date, time), -1);  // closed
    EXPECT_EQ(DosGetFileTime(12345, &d, &t), -1);
}

TEST_F(DosOpsTest, ReportsTheSystemDate) {
    DosDate today = DosGetDate();
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    // DosDate has a full four-digit year and a month counted from 1, whereas tm counts years from
    // 1900 and months from 0.
    EXPECT_EQ(today.year, tm.tm_year + 1900);
    EXPECT_EQ(today.month, tm.tm_mon + 1);
    EXPECT_EQ(today.day, tm.tm_mday);
}

}  // namespace
