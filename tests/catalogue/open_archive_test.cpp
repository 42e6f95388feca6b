// Opening archives: the fixtures, the member table limits, programs with an
// archive appended, streamed ZIP members, and every refusal with its message.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "catalogue/member_names.h"
#include "platform/memory.h"
#include "platform/utf8.h"
#include "tests/support/archive_builder.h"
#include "tests/support/scratch_tree.h"

using test_support::ScratchTree;

using namespace test_archives;

namespace {

// Owns one record for the length of a test: the constructor resets it before any open, and the
// destructor closes it, so the member table is released even when an ASSERT leaves the test early.
struct Opened {
    ArchiveRecord record;
    std::string messages;  // what the message boxes said, on standard error
    Opened() { ResetArchiveRecord(&record); }
    ~Opened() { CloseArchive(&record); }
};

// Whatever OpenArchive writes to standard error while it runs is kept in `messages`, so a test can
// require an exact message or an empty one. The directory defaults to null.
void Open(Opened& o, const char* name, const char* directory = nullptr) {
    testing::internal::CaptureStderr();
    OpenArchive(name, directory, &o.record);
    o.messages = testing::internal::GetCapturedStderr();
}

std::string Fixture(const char* name) { return ScratchTree::Read(std::string(FIXTURES_DIR) + "/" + name); }

// Builds `count` one-byte members named m0.txt, m1.txt and so on. For example, Members(3) gives
// m0.txt, m1.txt and m2.txt, each holding "x".
std::vector<ZipMember> Members(int count) {
    std::vector<ZipMember> members;
    for (int i = 0; i < count; ++i) members.push_back({std::string("m").append(std::to_string(i)).append(".txt"), "x"});
    return members;
}

}  // namespace

TEST(OpenArchive, ReadsTheFixtureArchives) {
    ScratchTree drives;
    // A zero CRC in `crcs` means the CRC is not checked. The ARJ rows use that, so for them only
    // the names, sizes and methods are compared.
    struct Case {
        const char* fixture;
        int kind;
        WORD method;
        DWORD sizes[2];
        DWORD crcs[2];
    } cases[] = {
        {"SHRUNK.ZIP", kZipArchive, 1, {76, 81}, {0x393a497a, 0xd19abf92}},
        {"bla.arj", kArjArchive, 10, {30, 31}, {0, 0}},
        {"bla.unix.arj", kArjArchive, 10, {30, 31}, {0, 0}},  // extended headers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string bytes = Fixture(c.fixture);
        drives.Write(drives.C(c.fixture), bytes);
        Opened o;
        Open(o, c.fixture, "c:\\");
        ASSERT_EQ(o.record.isOpen, 1) << o.messages;
        EXPECT_EQ(o.messages, "");
        EXPECT_EQ(o.record.kind, c.kind);
        ASSERT_EQ(o.record.memberCount, 2);
        EXPECT_EQ(o.record.fileHandle, HFILE_ERROR);  // closed again
        for (int i = 0; i < 2; ++i) {
            const MemberHeader& m = o.record.members[i];
            EXPECT_STREQ(m.name, i == 0 ? "test1.xml" : "test2.xml");
            EXPECT_EQ(m.selected, 1);
            EXPECT_EQ(m.method, c.method);
            EXPECT_EQ(m.uncompressedSize, c.sizes[i]);
            EXPECT_EQ(m.kind, c.kind);
            if (c.crcs[i]) {
                EXPECT_EQ(m.crc32, c.crcs[i]);
            }
            // The data offset points at the member's data.
            if (c.method == 10) {
                // Only the method-10 rows compare the bytes at dataOffset with the start of the
                // XML text; the ZIP row skips this check.
                EXPECT_EQ(bytes.substr(m.dataOffset, 5), "<?xml");
            }
        }
    }
}

// bla.arj (made on Windows) and bla.unix.arj (made on UNIX) hold the same
// moment, 6 October 2008 21:50:52 UTC: the first as the DOS date and time of
// a machine two hours ahead, the second as seconds since 1970, which must come
// out as the local DOS date and time.
TEST(OpenArchive, ArjTimeStampsOfEitherKind) {
    ScratchTree drives;
    for (const char* fixture : {"bla.arj", "bla.unix.arj"}) {
        drives.Write(drives.C(fixture), Fixture(fixture));
        Opened o;
        Open(o, fixture, "c:\\");
        ASSERT_EQ(o.record.isOpen, 1) << o.messages;
        const MemberHeader& m = o.record.members[0];
        // The UNIX fixture is expected in the test machine's own zone, so its expected fields come
        // from localtime of this moment.
        std::time_t t = 1223329852;  // 2008-10-06 21:50:52 UTC
        std::tm local = *std::localtime(&t);
        // The Windows fixture stores its DOS time as written, so its expected value is fixed at
        // 23:50:52 on 6 October 2008 whatever the local zone is.
        if (std::string(fixture) == "bla.arj") {
            local.tm_year = 108, local.tm_mon = 9, local.tm_mday = 6;
            local.tm_hour = 23, local.tm_min = 50, local.tm_sec = 52;
        }
        SCOPED_TRACE(fixture);
        // A DOS date packs year - 1980 above bit 9, the month in bits 5 to 8 and the day in bits 0
        // to 4. For 2008-10-06 that is (28 << 9) | (10 << 5) | 6 = 14662.
        EXPECT_EQ(m.modDate, ((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
        // A DOS time keeps seconds in two-second steps. For 23:50:52 that is (23 << 11) | (50 <<
        // 5) | 26 = 48730.
        EXPECT_EQ(m.modTime, (local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    }
}

TEST(OpenArchive, RefusalsShowTheirMessages) {
    ScratchTree drives;
    drives.Write(drives.C("notes.zip"), "just some text, long enough to read");
    drives.Write(drives.C("only-end.zip"), BuildZip({}));
    drives.Write(drives.C("pk-garbage.zip"), "PKxx and nothing else here");
    drives.Write(drives.C("empty.arj"), BuildArj({{"dir", "", 3}, {"a.txt", ""}, {"b.txt", ""}}));
    // The leading "MZ" puts the ZIP's local signature at offsets 2 to 5. Overwriting offset 4
    // breaks it and leaves only the central directory, which the expected message shows is not
    // enough to list a member.
    std::string centralOnly = "MZ";
    centralOnly += BuildZip({{"a.txt", "abc"}});
    centralOnly[4] = 'x';  // the local header is overwritten
    drives.Write(drives.C("central-only.exe"), centralOnly);
    // No file of this 70-character name is written. The expected message repeats it in full after
    // the directory.
    const std::string longName(70, 'a');

    // Each message must match exactly, trailing newline included. The NOTES.ZIP row shows the path
    // in the message lower-cased.
    struct Case {
        std::string name;
        std::string message;
    } cases[] = {
        {"missing.zip", "[ERROR] Can't open Archive:  c:\\missing.zip.\n"},
        {"c:\\NOTES.ZIP", "[ERROR] c:\\notes.zip is not an archive.\n"},
        {"only-end.zip", "[ERROR] Archive contains no files!\n"},
        {"pk-garbage.zip", "[ERROR] Archive contains no files!\n"},
        {"empty.arj", "[ERROR] Archive contains no files!\n"},
        {"central-only.exe", "[ERROR] Archive contains no files!\n"},
        {longName, "[ERROR] Can't open Archive:  c:\\" + longName + ".\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened o;
        Open(o, c.name.c_str(), "c:\\");
        // After any refusal, the record is back in its closed state: it is not open, has no member
        // table and has no file handle.
        EXPECT_EQ(o.record.isOpen, 0);
        EXPECT_EQ(o.messages, c.message);
        EXPECT_EQ(o.record.members, nullptr);
        EXPECT_EQ(o.record.fileHandle, HFILE_ERROR);
        CloseArchive(&o.record);  // a second release finds nothing to release
    }
}

TEST(OpenArchive, CompletesBareNamesWithTheDefaultDirectory) {
    ScratchTree drives;
    const std::string zip = BuildZip({{"a.txt", "a"}});
    drives.Write(drives.C("arc/a.zip"), zip);
    // This file exists for the row whose directory lacks a trailing backslash: "c:\\arc" joined to
    // "a.zip" gives c:\arca.zip.
    drives.Write(drives.C("arca.zip"), zip);
    drives.Write(drives.C("sub/a.zip"), zip);
    struct Case {
        const char* name;
        const char* directory;
        const char* path;
    } cases[] = {
        {"A.ZIP", "c:\\arc\\", "c:\\arc\\a.zip"},
        {"a.zip", "c:\\arc", "c:\\arca.zip"},  // no separator is added
        {"sub\\a.zip", "c:\\arc\\", "c:\\sub\\a.zip"},  // made full from the current directory
        {"c:\\sub\\A.zip", "c:\\arc\\", "c:\\sub\\a.zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened o;
        Open(o, c.name, c.directory);
        EXPECT_EQ(o.record.isOpen, 1) << o.messages;
        EXPECT_STREQ(o.record.path, c.path);
    }
}

TEST(OpenArchive, ConvertsMemberNames) {
    ScratchTree drives;
    // ZIP names have '/' turned into '\\' and are lower-cased. An empty name is kept as a member,
    // and the "empty/" directory entry is listed too.
    drives.Write(drives.C("names.zip"), BuildZip({{"Dir/Sub/File.TXT", "1"}, {"", "2"}, {"empty/", ""}}));
    drives.Write(drives.C("names.arj"), BuildArj({{"sub/File.txt", "1"}, {"/abs", "2"}}));
    Opened zip, arj;
    Open(zip, "names.zip", "c:\\");
    ASSERT_EQ(zip.record.memberCount, 3) << zip.messages;
    EXPECT_STREQ(zip.record.members[0].name, "dir\\sub\\file.txt");
    EXPECT_STREQ(zip.record.members[1].name, "");
    EXPECT_STREQ(zip.record.members[2].name, "empty\\");  // ZIP lists empty members
    Open(arj, "names.arj", "c:\\");
    ASSERT_EQ(arj.record.memberCount, 2) << arj.messages;
    EXPECT_STREQ(arj.record.members[0].name, "sub\\file.txt");
    EXPECT_STREQ(arj.record.members[1].name, "/abs");  // shown as stored
}

// Names arrive in the encoding their archiver used and leave the catalogue
// as UTF-8: `name` with its ASCII letters lower-cased, and the spelling the
// archive stores beside it for the host file.
TEST(OpenArchive, ReadsMemberNamesAsUtf8) {
    ScratchTree drives;
    const std::string dosName = "\x99lf\x84sser.TXT";         // Ölfässer.TXT in code page 437
    const std::string olfasser = "\xC3\x96lf\xC3\xA4sser.TXT";  // the same in UTF-8
    const std::string cafe = "Na\xC3\xAFve-Caf\xC3\xA9.txt";   // Naïve-Café.txt
    // Builds the ZIP extra block with id 0x7075. Its length is 5 + the name's size: one version
    // byte (1) and a four-byte CRC of the header's own name, followed by the UTF-8 name. The stale
    // row passes "old.txt" as crcOf while the header holds dosName, so the CRCs differ.
    const auto unicodePath = [](const std::string& name, const std::string& crcOf) {
        std::string block;
        Put16(block, 0x7075);
        Put16(block, static_cast<unsigned>(5 + name.size()));
        block += '\x01';
        Put32(block, Crc(crcOf));
        return block + name;
    };
    struct Case {
        ZipMember member;
        // `spelling` is what StoredSpelling must return; `name` must be this same text with its
        // ASCII letters lower-cased.
        std::string spelling;
    } zipCases[] = {
        {{dosName, "0"}, olfasser},
        {{cafe, "1", false, 0, 0x0800}, cafe},                  // flagged as UTF-8
        {{"Ubersicht.txt", "2", false, 0, 0, unicodePath("\xC3\x9C" "bersicht.txt", "Ubersicht.txt")},
         "\xC3\x9C" "bersicht.txt"},                            // a Unicode Path block
        {{dosName, "3", false, 0, 0, unicodePath("old.txt", "old.txt")}, olfasser},  // its CRC is stale
        {{dosName, "4", false, 0, 0x0800}, olfasser},           // flagged, but not UTF-8
        {{cafe, "5", false, 0, 0, "", 3}, cafe},                // made on UNIX: the host's own UTF-8
        {{cafe, "6"}, "Na\xE2\x94\x9C\xC2\xBBve-Caf\xE2\x94\x9C\xE2\x8C\x90.txt"},  // made on DOS
        {{"Dir/Sub/File.TXT", "7"}, "Dir\\Sub\\File.TXT"},
        {{"plain.txt", "8"}, "plain.txt"},
    };
    // Only fromDos gets host 0. The other two keep the builder's default host, which the
    // expectations treat as UNIX.
    ArjMember fromDos{dosName, "a"}, fromUnix{cafe, "b"}, notUtf8{"Caf\xE9.txt", "c"};
    fromDos.host = 0;
    // The member field of these rows stays empty; only the spellings are used, in the order the
    // three ArjMembers are passed to BuildArj.
    const Case arjCases[] = {
        {{}, olfasser},
        {{}, cafe},
        {{}, "Caf\xCE\x98.txt"},  // not UTF-8 from UNIX either: code page 437
    };
    std::vector<ZipMember> zipMembers;
    for (const Case& c : zipCases) zipMembers.push_back(c.member);
    drives.Write(drives.C("names.zip"), BuildZip(zipMembers));
    drives.Write(drives.C("names.arj"), BuildArj({fromDos, fromUnix, notUtf8}));

    Opened zip, arj;
    Open(zip, "names.zip", "c:\\");
    Open(arj, "names.arj", "c:\\");
    ASSERT_EQ(zip.record.memberCount, static_cast<int>(std::size(zipCases))) << zip.messages;
    ASSERT_EQ(arj.record.memberCount, static_cast<int>(std::size(arjCases))) << arj.messages;
    const auto check = [](const MemberHeader& m, const std::string& spelling) {
        std::string lower = spelling;
        // In the default "C" locale, std::tolower changes only A to Z. UTF-8 bytes above 0x7F pass
        // through unchanged, which matches how the catalogue lower-cases names.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(m.name, lower);
        EXPECT_EQ(StoredSpelling(m), spelling);
        EXPECT_TRUE(utf8::IsValid(m.name));
    };
    for (std::size_t i = 0; i < std::size(zipCases); ++i) {
        SCOPED_TRACE("zip member " + std::to_string(i));
        check(zip.record.members[i], zipCases[i].spelling);
    }
    for (std::size_t i = 0; i < std::size(arjCases); ++i) {
        SCOPED_TRACE("arj member " + std::to_string(i));
        check(arj.record.members[i], arjCases[i].spelling);
    }
}

// The expected capacities follow 10 + 4k slots, and the table grows as soon as it is full. Nine
// members fit in the first 10 slots; the tenth fills them and the table grows to 14. 1330 = 10 + 4
// × 330. The limit is on members, not slots: the 1327th member is dropped with a message even
// though slots remain.
TEST(OpenArchive, MemberTableGrowsByFourUpToItsLimit) {
    ScratchTree drives;
    struct Case {
        int members;
        int expected;
        DWORD capacity;
        std::string message;
    } cases[] = {
        {9, 9, 10, ""},
        {10, 10, 14, ""},  // grows as soon as the 10th member is in
        {1326, 1326, 1330, ""},
        {1327, 1326, 1330, "[ERROR] Limited memory for header storage.\nCan only read first 1326 files.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        drives.Write(drives.C("many.zip"), BuildZip(Members(c.members)));
        Opened o;
        Open(o, "many.zip", "c:\\");
        EXPECT_EQ(o.record.isOpen, 1);
        EXPECT_EQ(o.messages, c.message);
        ASSERT_EQ(o.record.memberCount, c.expected);
        // GlobalSize of the table's handle, divided by the record size, gives the number of slots
        // allocated.
        EXPECT_EQ(GlobalSize(o.record.membersHandle) / sizeof(MemberHeader), c.capacity);
        EXPECT_STREQ(o.record.members[c.expected - 1].name, std::string("m").append(std::to_string(c.expected - 1)).append(".txt").c_str());
    }
}

TEST(OpenArchive, ReportsAFullHeap) {
    ScratchTree drives;
    drives.Write(drives.C("few.zip"), BuildZip(Members(12)));
    // The ceiling is set to the bytes already in use plus `room`, so each case's budget counts
    // only what this open allocates.
    const DWORD ceiling = GlobalHeapCeiling();
    const DWORD table = 10 * sizeof(MemberHeader);
    // One name block costs a handle plus the name with its NUL: sizeof "m0.txt" is 7. Names from
    // m10.txt on take one byte more, which the "+ 1" in the last row covers.
    const DWORD name = sizeof(HGLOBAL) + sizeof "m0.txt";  // one name block
    struct Case {
        DWORD room;
        std::string message;
        int members;
    } cases[] = {
        {table - 1, "[ERROR] Insufficiant Memory!\n", 0},
        {table + 3 * name + name / 2, "[ERROR] Memory allocation error at member file number 4\n", 0},
        // Every name fits, but the table cannot grow past 10 records.
        {table + 12 * (name + 1), "[ERROR] Limited memory for header storage.\nCan only read first 10 files.\n", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        const DWORD before = GlobalBytesInUse();
        SetGlobalHeapCeiling(before + c.room);
        Opened o;
        Open(o, "few.zip", "c:\\");
        // The ceiling is restored right after the open, so CloseArchive and the later cases run
        // without the limit.
        SetGlobalHeapCeiling(ceiling);
        EXPECT_EQ(o.messages, c.message);
        EXPECT_EQ(o.record.isOpen, c.members ? 1 : 0);
        EXPECT_EQ(o.record.memberCount, c.members);
        CloseArchive(&o.record);
        EXPECT_EQ(GlobalBytesInUse(), before);  // nothing leaks
    }
}

TEST(OpenArchive, FindsAnArchiveAppendedToAProgram) {
    ScratchTree drives;
    // A program long enough to need several search buffers, holding stray
    // ARJ header ids that begin no valid header.
    std::string program = "MZ";
    // Appends "code" on most steps and the four ARJ id bytes on every 97th step, until the prefix
    // reaches 45000 bytes. This spans several 20479-byte search buffers.
    for (int i = 0; program.size() < 45000; ++i) program += (i % 97 == 0) ? std::string("\x60\xEA\x10\x00", 4) : "code";
    const std::string zip = BuildZip({{"inside.txt", "hello"}});
    const std::string arj = BuildArj({{"inside.txt", "hello"}});
    drives.Write(drives.C("a.exe"), program + zip);
    // a.zip holds the same bytes as a.exe, yet it is refused at the end of this test. Whether the
    // leading program part is searched depends on the name.
    drives.Write(drives.C("a.zip"), program + zip);
    drives.Write(drives.C("b.exe"), program + arj);
    // A signature cut by the end of the first 20479-byte search buffer.
    drives.Write(drives.C("edge.exe"), std::string(20477, 'x') + zip);

    // In edge.exe the ZIP signature starts at offset 20477. Its first two bytes lie in the first
    // 20479-byte buffer (offsets 0 to 20478), and its last two lie in the next one.
    for (const char* name : {"a.exe", "b.exe", "edge.exe"}) {
        SCOPED_TRACE(name);
        Opened o;
        Open(o, name, "c:\\");
        ASSERT_EQ(o.record.isOpen, 1) << o.messages;
        ASSERT_EQ(o.record.memberCount, 1);
        EXPECT_STREQ(o.record.members[0].name, "inside.txt");
        EXPECT_EQ(o.record.members[0].uncompressedSize, 5u);
    }
    Opened named;
    Open(named, "a.zip", "c:\\");
    EXPECT_EQ(named.record.isOpen, 0);
    EXPECT_EQ(named.messages, "[ERROR] c:\\a.zip is not an archive.\n");
}

TEST(OpenArchive, TakesStreamedMemberSizesFromTheCentralDirectory) {
    ScratchTree drives;
    // The third field marks a streamed member: "one" and "two" are streamed, "three" is not. The
    // sizes and CRCs of all three must still be complete after the open.
    const std::vector<ZipMember> members = {{"one.txt", "first member", true}, {"two.txt", "second", true},
                                            {"three.txt", "plain", false}};
    const std::string zip = BuildZip(members);
    drives.Write(drives.C("stream.zip"), zip);
    // A 3000-byte prefix shifts every offset. Both files must give the same sizes, so the
    // directory's offsets are read relative to where the archive starts.
    drives.Write(drives.C("stream.exe"), std::string(3000, 'p') + zip);  // offsets shifted by a program
    for (const char* name : {"stream.zip", "stream.exe"}) {
        SCOPED_TRACE(name);
        Opened o;
        Open(o, name, "c:\\");
        ASSERT_EQ(o.record.memberCount, 3) << o.messages;
        for (int i = 0; i < 3; ++i) {
            const MemberHeader& m = o.record.members[i];
            EXPECT_EQ(m.compressedSize, members[i].data.size());
            EXPECT_EQ(m.uncompressedSize, members[i].data.size());
            EXPECT_EQ(m.crc32, Crc(members[i].data));
        }
    }
}
