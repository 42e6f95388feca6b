// Where output files go, what a hostile name can reach, the space check and
// the overwrite policy without the prompt.
#include "extract/output_file.h"

#include <gtest/gtest.h>

#include "catalogue/member_names.h"
#include "extract/dispatch.h"
#include "state/crc32.h"
#include "state/output_sink.h"
#include "tests/extract/engine_world.h"

namespace {

class OutputFile : public EngineWorld {
protected:
    // Creates the output file for a member named `name` claiming `size`
    // bytes, writes `size` bytes into it and finishes it.  True when a file
    // was created.
    bool Extract(const std::string& name, DWORD size = 3) {
        MemberHeader m{};
        std::string n = name;
        m.name = n.data();
        return Create(&m, size);
    }
    // The same for a member whose name the archive spells as `stored`.
    bool ExtractStored(const std::string& stored) {
        MemberHeader m{};
        if (!SetMemberName(&m, stored)) return false;
        const bool created = Create(&m, 3);
        FreeMemberName(m.name);
        return created;
    }
    bool Create(MemberHeader* m, DWORD size) {
        m->uncompressedSize = size;
        const HFILE f = CreateOutputFile(m, nullptr);
        if (f == 0) return false;
        const std::string body(size, 'x');
        _lwrite(f, body.data(), size);
        return PutOutputInPlace(f);
    }
};

// Member names, with and without CreateDirs, and where the file lands below
// c:\out\ (empty: no file).  Nothing ever lands outside c:\out\.
TEST_F(OutputFile, NamesAreKeptInsideTheTargetDirectory) {
    struct Case {
        const char* name;
        bool createDirs;
        const char* landsAt;
    };
    const Case cases[] = {
        {"docs\\readme.txt", false, "readme.txt"},
        {"docs\\readme.txt", true, "docs/readme.txt"},
        {"..\\..\\x1", true, "x1"},
        {"..\\..\\x2", false, "x2"},
        {"\\abs", true, "abs"},
        {"c:x3", true, "x3"},
        {"c:\\x4", false, "x4"},
        {"a\\..\\..\\x5", true, "x5"},
        {"a/../../../x6", true, "x6"},
        {"d:\\..\\arc.bin", true, "arc.bin"},
        {"", true, ""},
        {"...", true, ""},
        {"..\\..", true, ""},
    };
    for (const Case& c : cases) {
        g_settings.CreateDirs = c.createDirs;
        AbortRequested = 0;
        const bool created = Extract(c.name);
        EXPECT_EQ(created, c.landsAt[0] != 0) << c.name;
        if (created) {
            EXPECT_EQ(Read(std::string("c/out/") + c.landsAt), "xxx") << c.name;
        }
        // An unusable name skips its member; the run goes on.
        EXPECT_EQ(AbortRequested, 0) << c.name;
    }
    EXPECT_EQ(Tree("c"), (std::vector<std::string>{"out", "out/abs", "out/arc.bin", "out/docs",
                                                   "out/docs/readme.txt", "out/readme.txt",
                                                   "out/x1", "out/x2", "out/x3", "out/x4",
                                                   "out/x5", "out/x6"}));
    EXPECT_EQ(Tree("d"), std::vector<std::string>{});
}

// Files and directories are created as the archive spells them; host names
// that differ only in case are the same file or directory, so an existing
// one is used (and overwritten) under its own name.
TEST_F(OutputFile, HostNamesTakeTheStoredSpelling) {
    g_settings.CreateDirs = 1;
    g_settings.OverwriteFiles = 1;
    Write("c/out/README.TXT", "old");
    MakeDir("c/out/src");
    for (const char* stored : {"Makefile", "Src\\Main.C", "New\\Dir\\A.txt", "readme.txt", "caf\xC3\xA9\\\xC3\x89T\xC3\x89.md"})
        EXPECT_TRUE(ExtractStored(stored)) << stored;
    EXPECT_EQ(Tree("c/out"), (std::vector<std::string>{"Makefile", "New", "New/Dir", "New/Dir/A.txt", "README.TXT",
                                                       "caf\xC3\xA9", "caf\xC3\xA9/\xC3\x89T\xC3\x89.md", "src",
                                                       "src/Main.C"}));
    EXPECT_EQ(Read("c/out/README.TXT"), "xxx");
}

TEST_F(OutputFile, DirectoryMembersMakeDirectoriesOnlyWithCreateDirs) {
    g_settings.CreateDirs = 0;
    EXPECT_FALSE(Extract("empty\\", 0));
    EXPECT_TRUE(Tree("c/out").empty());
    g_settings.CreateDirs = 1;
    EXPECT_FALSE(Extract("empty\\deeper\\", 0));
    EXPECT_EQ(Tree("c/out"), (std::vector<std::string>{"empty", "empty/deeper"}));
    EXPECT_EQ(AbortRequested, 0);
    EXPECT_EQ(DiskFull, 0);
}

TEST_F(OutputFile, MissingTargetDirectoryIsCreatedAndADriveRootWorks) {
    std::strcpy(TargetDirectory, "c:\\new\\deep");
    EXPECT_TRUE(Extract("a.txt"));
    EXPECT_EQ(Read("c/new/deep/a.txt"), "xxx");
    EXPECT_STREQ(TargetDirectory, "c:\\new\\deep\\");

    std::strcpy(TargetDirectory, "c:\\");
    EXPECT_TRUE(Extract("b.txt"));
    EXPECT_EQ(Read("c/b.txt"), "xxx");
    EXPECT_STREQ(TargetDirectory, "c:\\");
}

// Drive c: reports 4,096 free bytes; a file of 10,000 bytes that would be
// replaced counts as free too.
TEST_F(OutputFile, SpaceCheckCountsTheFileBeingReplaced) {
    MapDrives("c=" + Host("c") + ",free=4096;d=" + Host("d"));
    g_settings.OverwriteFiles = 1;
    Write("c/out/big.bin", std::string(10000, 'o'));
    EXPECT_FALSE(Extract("big.bin", 14097));
    EXPECT_EQ(DiskFull, 1);
    EXPECT_EQ(Read("c/out/big.bin").size(), 10000u);  // untouched
    DiskFull = 0;
    EXPECT_TRUE(Extract("big.bin", 14096));
    EXPECT_EQ(DiskFull, 0);
    EXPECT_EQ(Read("c/out/big.bin").size(), 14096u);
    EXPECT_FALSE(Extract("new.bin", 4097));
    EXPECT_EQ(DiskFull, 1);
    EXPECT_FALSE(Exists("c/out/new.bin"));
}

// Within a run the drive's free space is asked once and lowered by what the
// run creates; a member the lowered figure cannot hold has the drive asked
// again, so Disk Full comes only from the drive's own figure.  A free= cap
// is such a figure: it shrinks by what is written and grows by what is
// deleted.
TEST_F(OutputFile, WithinARunDiskFullComesFromTheDrivesOwnFigure) {
    MapDrives("c=" + Host("c") + ",free=4096;d=" + Host("d"));
    g_settings.OverwriteFiles = 1;
    const OutputRun run;
    EXPECT_TRUE(Extract("one.bin", 3000));
    // The cap shrank by what was written: a second member as large no longer fits.
    EXPECT_FALSE(Extract("two.bin", 3000));
    EXPECT_EQ(DiskFull, 1);
    DiskFull = 0;
    // Room given back behind the run's count: the run still counts 1096
    // bytes, but Disk Full is only reported on the drive's own figure.
    ASSERT_EQ(DosUnlink("c:\\out\\one.bin"), 0);
    EXPECT_TRUE(Extract("two.bin", 3000));
    EXPECT_EQ(DiskFull, 0);
    EXPECT_FALSE(Extract("three.bin", 4097));
    EXPECT_EQ(DiskFull, 1);
    EXPECT_FALSE(Exists("c/out/three.bin"));
}

TEST_F(OutputFile, OverwriteFilesTruncatesWithoutAsking) {
    g_settings.OverwriteFiles = 1;
    Write("c/out/a.txt", "a much longer old content");
    EXPECT_TRUE(Extract("a.txt"));
    EXPECT_EQ(Read("c/out/a.txt"), "xxx");
}

TEST_F(OutputFile, CheckOnlyCreatesNothingAndTestsNoSpace) {
    MapDrives("c=" + Host("c") + ",free=0;d=" + Host("d"));
    CheckOnly = 1;
    MemberHeader m{};
    char name[] = "sub\\a.txt";
    m.name = name;
    m.uncompressedSize = 100000;
    g_settings.CreateDirs = 1;
    EXPECT_EQ(CreateOutputFile(&m, nullptr), 1);
    EXPECT_EQ(DiskFull, 0);
    EXPECT_TRUE(Tree("c/out").empty());
}

// A write that comes back short (a drive that filled after the space check)
// is not passed off as an extracted member: the partial output goes, and the
// file it was to replace keeps its content.
TEST_F(OutputFile, ShortWriteLeavesTheOldFileAndNoPartialOne) {
    Write("c/out/part.bin", "partial");
    g_settings.OverwriteFiles = 1;
    MemberHeader m{};
    char name[] = "part.bin";
    m.name = name;
    m.uncompressedSize = 4;
    const HFILE f = CreateOutputFile(&m, nullptr);
    ASSERT_NE(f, 0);
    Sink.writeFailed = false;
    WriteOutput(f, "da", 2);
    // Every later write fails, as on a full disk.
    Sink.writeFailed = true;
    FinishMember(f, &m);
    EXPECT_EQ(Read("c/out/part.bin"), "partial");
    EXPECT_EQ(Tree("c/out"), std::vector<std::string>{"part.bin"});
    EXPECT_EQ(m.crcError, 0);
}

// While a member is written, its name holds what it held before; the new
// content appears whole when the member ends.
TEST_F(OutputFile, MemberAppearsUnderItsNameOnlyWhenComplete) {
    g_settings.OverwriteFiles = 1;
    Write("c/out/a.txt", "old");
    MemberHeader m{};
    char name[] = "a.txt";
    m.name = name;
    m.uncompressedSize = 3;
    m.crc32 = 0x352441C2u;  // "abc"
    const HFILE f = CreateOutputFile(&m, nullptr);
    ASSERT_NE(f, 0);
    Sink.writeFailed = false;
    CrcRegister = 0xFFFFFFFFu;
    UpdateCrc32(reinterpret_cast<const unsigned char*>("abc"), 3);
    _lwrite(f, "abc", 3);
    EXPECT_EQ(Read("c/out/a.txt"), "old");
    FinishMember(f, &m);
    EXPECT_EQ(Read("c/out/a.txt"), "abc");
    EXPECT_EQ(Tree("c/out"), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(m.crcError, 0);
}

}  // namespace
