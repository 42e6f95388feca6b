// Archives past 2 GB: 32-bit offsets reach every member up to 4 GB - 1, and
// an archive larger than that is reported rather than cut short in silence.
// The archives are sparse files: the first member claims gigabytes of data
// that are a hole on disk, the second member lies behind it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "catalogue/archive.h"
#include "extract/extract.h"
#include "state/settings.h"
#include "tests/support/archive_builder.h"
#include "tests/support/scratch_tree.h"

using test_support::ScratchTree;
using namespace test_archives;

namespace {

constexpr std::uint32_t kGiB = 1u << 30;

// Writes head, then `gap` bytes of hole, then tail; returns the file's size.
std::uint64_t WriteSparse(const std::filesystem::path& path, const std::string& head, std::uint64_t gap,
                          const std::string& tail) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    out.seekp(static_cast<std::streamoff>(head.size() + gap));
    out << tail;
    return head.size() + gap + tail.size();
}

struct Kind {
    const char* name;
    // The archive: a huge first member, then "last.txt" holding "hi".
    std::string (*head)(std::uint32_t hugeSize);
    std::string (*tail)();
};

const Kind kKinds[] = {
    {"zip", [](std::uint32_t huge) { return ZipLocalHeader("huge.bin", huge, 0); },
     [] { return ZipLocalHeader("last.txt", 2, Crc("hi")) + "hi"; }},
    {"arj",
     [](std::uint32_t huge) { return ArjHeader("test.arj", 2, 0, 0, false) + ArjHeader("huge.bin", 0, huge, 0, false); },
     [] { return ArjHeader("last.txt", 0, 2, Crc("hi"), false) + "hi" + std::string("\x60\xEA\0\0", 4); }},
};

}  // namespace

TEST(LargeArchive, MembersPastTwoGigabytesAreListedAndExtracted) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        ScratchTree drives;
        const std::uint32_t huge = 3 * kGiB;  // the second member starts past 3 GB
        WriteSparse(drives.C("big.arc"), k.head(huge), huge, k.tail());

        ArchiveRecord record;
        ResetArchiveRecord(&record);
        testing::internal::CaptureStderr();
        OpenArchive("big.arc", nullptr, &record);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(messages, "");
        ASSERT_EQ(record.memberCount, 2);
        EXPECT_STREQ(record.members[1].name, "last.txt");
        EXPECT_GT(record.members[1].dataOffset, huge);

        const Settings saved = g_settings;
        std::strcpy(g_settings.ExtractPath, "c:\\out\\");
        g_settings.MultitaskingFactor = 0;
        record.members[0].selected = 0;
        testing::internal::CaptureStderr();
        ExtractSelected(nullptr, &record);
        testing::internal::GetCapturedStderr();
        g_settings = saved;
        EXPECT_EQ(ScratchTree::Read(drives.C("out/last.txt")), "hi");
        CloseArchive(&record);
    }
}

TEST(LargeArchive, ArchiveBeyondFourGigabytesIsReported) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        ScratchTree drives;
        const std::uint32_t huge = 3 * kGiB;
        // The second member lies beyond 4 GB: no 32-bit offset reaches it.
        WriteSparse(drives.C("big.arc"), k.head(huge), std::uint64_t{huge} + 2 * kGiB, k.tail());

        ArchiveRecord record;
        ResetArchiveRecord(&record);
        testing::internal::CaptureStderr();
        OpenArchive("big.arc", nullptr, &record);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find("[ERROR] big.arc is larger than 4 GB: members beyond 4 GB cannot be read."),
                  std::string::npos)
            << messages;
        EXPECT_EQ(record.memberCount, 1);
        CloseArchive(&record);
    }
}
