// Pending files: refused where a create would be refused, and never
// visible under their final name before they are committed.
#include "platform/pending_file.h"

#include <sys/stat.h>

#include "platform/dos.h"
#include "platform/files.h"
#include "tests/platform/scratch_drives.h"

namespace {

using PendingFileTest = ScratchDrives;

TEST_F(PendingFileTest, RefusedWhereACreateIsRefused) {
    MakeDir("c/dir");
    Write("c/locked.txt", "keep");
    // Mode 0444 makes the file read-only, so it is refused in the same way as a directory path or
    // an unmapped drive, and its contents stay unchanged.
    ASSERT_EQ(::chmod(Host("c/locked.txt").c_str(), 0444), 0);
    for (const char* path : {"c:\\dir", "c:\\locked.txt", "q:\\x.txt"}) {
        EXPECT_EQ(CreatePendingFile(path), HFILE_ERROR) << path;
    }
    EXPECT_EQ(Read("c/locked.txt"), "keep");
}

TEST_F(PendingFileTest, CommitReplacesWholeAndKeepsTheMode) {
    Write("c/a.txt", "old");
    ASSERT_EQ(::chmod(Host("c/a.txt").c_str(), 0640), 0);
    // The upper-case name reaches the existing a.txt. Until the commit, the final name still shows
    // the old contents.
    const HFILE f = CreatePendingFile("c:\\A.TXT");
    ASSERT_NE(f, HFILE_ERROR);
    _lwrite(f, "new content", 11);
    EXPECT_EQ(Read("c/a.txt"), "old");
    EXPECT_TRUE(CommitPendingFile(f));
    EXPECT_EQ(Read("c/a.txt"), "new content");
    struct stat st {};
    ASSERT_EQ(::stat(Host("c/a.txt").c_str(), &st), 0);
    // The commit keeps the mode 0640 that the replaced file had.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const HFILE g = CreatePendingFile("c:\\a.txt");
    _lwrite(g, "dropped", 7);
    // Discarding leaves the committed file as it was and removes the temporary, so the drive holds
    // exactly one regular file.
    DiscardPendingFile(g);
    EXPECT_EQ(Read("c/a.txt"), "new content");
    EXPECT_FALSE(Exists("c/.a.txt.XXXXXX"));
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(Host("c"))) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

TEST_F(PendingFileTest, ANewFileGetsTheModeACreateWouldGiveIt) {
    // Under umask 027, a created file gets 0666 with the group write and other bits masked off,
    // which is 0640. The umask is restored at once so later tests are not affected.
    const mode_t before = ::umask(027);
    const HFILE f = CreatePendingFile("c:\\NEW.TXT");
    ::umask(before);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_TRUE(CommitPendingFile(f));
    struct stat st {};
    ASSERT_EQ(::stat(Host("c/NEW.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
