// Opening archives as other archivers write them today: ZIP64 records,
// junk between members, zero times in streamed headers, encrypted members
// and volumes of a set.  Every member is listed, and a member that cannot be
// extracted carries the reason from its header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "tests/support/archive_builder.h"
#include "tests/support/scratch_tree.h"

using test_support::ScratchTree;

using namespace test_archives;

namespace {

struct Expected {
    const char* name;
    DWORD size;
    int refusal;
};

struct Opened {
    ArchiveRecord record;
    std::string messages;
    Opened() { ResetArchiveRecord(&record); }
    ~Opened() { CloseArchive(&record); }
};

void Open(ScratchTree& drives, Opened& o, const std::string& name, const std::string& bytes) {
    drives.Write(drives.C(name), bytes);
    testing::internal::CaptureStderr();
    OpenArchive(name.c_str(), "c:\\", &o.record);
    o.messages = testing::internal::GetCapturedStderr();
}

void ExpectMembers(const Opened& o, const std::vector<Expected>& expected) {
    ASSERT_EQ(o.record.isOpen, 1) << o.messages;
    EXPECT_EQ(o.messages, "");
    ASSERT_EQ(o.record.memberCount, static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MemberHeader& m = o.record.members[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(m.name, expected[i].name);
        EXPECT_EQ(m.uncompressedSize, expected[i].size);
        EXPECT_EQ(m.refusal, expected[i].refusal);
    }
}

// 15 June 2021 10:20:30 as DOS date and time.
constexpr WORD kFixtureDate = (41 << 9) | (6 << 5) | 15;
constexpr WORD kFixtureTime = (10 << 11) | (20 << 5) | 15;

}  // namespace

TEST(PeerArchives, ListEveryMemberWithItsRefusal) {
    const std::vector<Expected> plain = {{"a.txt", 12, kNotRefused}, {"b.txt", 733, kNotRefused},
                                         {"c.txt", 6, kNotRefused}};
    const std::vector<Expected> locked = {{"a.txt", 12, kRefusedEncrypted}, {"b.txt", 733, kRefusedEncrypted}};
    struct Case {
        const char* fixture;
        std::vector<Expected> members;
    } cases[] = {
        {"zip64.zip", plain},        // ZIP64 end records and extra fields
        {"zip64-local.zip", plain},  // saturated local sizes, real ones in the extra field
        {"junk.zip", plain},         // junk between the first and the second member
        {"zipcrypto.zip", locked},
        {"aes.zip", locked},
        {"garbled.arj", locked},
        // a volume set: the first member spans all three volumes
        {"volume.arj", {{"big.bin", 9275, kRefusedContinues}}},
        {"volume.a01", {{"big.bin", 9275, kRefusedContinued}}},
        {"volume.a02", {{"big.bin", 1450, kRefusedContinued}, {"a.txt", 12, kNotRefused}}},
    };
    ScratchTree drives;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Opened o;
        Open(drives, o, c.fixture, ScratchTree::Read(std::string(FIXTURES_DIR) + "/peers/" + c.fixture));
        ExpectMembers(o, c.members);
    }
}

// The local headers of streamed members that hold date and time 0 take
// them from the central directory.
TEST(PeerArchives, ZeroLocalTimesComeFromTheCentralDirectory) {
    ScratchTree drives;
    Opened o;
    Open(drives, o, "zerotime.zip", ScratchTree::Read(std::string(FIXTURES_DIR) + "/peers/zerotime.zip"));
    ExpectMembers(o, {{"a.txt", 12, kNotRefused}, {"b.txt", 733, kNotRefused}});
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(o.record.members[i].modDate, kFixtureDate);
        EXPECT_EQ(o.record.members[i].modTime, kFixtureTime);
    }
}

// Shapes no peer makes on purpose: a member whose ZIP64 size passes 32 bits,
// a local header destroyed between sound ones, a streamed stored member with
// no central directory to say where its data ends.
TEST(PeerArchives, MembersThatCannotBeLocatedOrHeldAreRefused) {
    ScratchTree drives;
    {
        Opened o;
        ZipMember huge{"huge.bin", "not really five GiB"};
        huge.zip64Size = 5ull << 30;
        Open(drives, o, "huge.zip", BuildZip({huge, {"after.txt", "after"}}));
        ExpectMembers(o, {{"huge.bin", 0xFFFFFFFFu, kRefusedTooLarge}, {"after.txt", 5, kNotRefused}});
    }
    {
        Opened o;
        std::string zip = BuildZip({{"one.txt", "first"}, {"two.txt", "second"}, {"three.txt", "third"}});
        const std::size_t second = zip.find("PK\x03\x04", 4);
        zip.replace(second, 4, "XXXX");
        Open(drives, o, "broken.zip", zip);
        ExpectMembers(o, {{"one.txt", 5, kNotRefused},
                          {"two.txt", 6, kRefusedDataMissing},
                          {"three.txt", 5, kNotRefused}});
        // The member read through the directory points at its own data.
        const std::string bytes = ScratchTree::Read(drives.C("broken.zip"));
        EXPECT_EQ(bytes.substr(o.record.members[2].dataOffset, 5), "third");
    }
    {
        Opened o;
        std::string zip = BuildZip({{"streamed.txt", "data", true}});
        zip.resize(zip.find("PK\x01\x02"));  // no central directory
        Open(drives, o, "cut.zip", zip);
        ExpectMembers(o, {{"streamed.txt", 0, kRefusedDataMissing}});
    }
}
