// The listing file: line format, separators, sizes, and the refusal to
// write where no file can be created.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/archive.h"
#include "extract/listing.h"
#include "tests/support/archive_builder.h"
#include "tests/support/scratch_tree.h"

using test_support::ScratchTree;

namespace {

class Listing : public testing::Test {
protected:
    // Builds and opens a three-member archive on the scratch c: drive; every test below relies on
    // exactly these members in this order.
    void SetUp() override {
        drives_.Write(drives_.C("l.zip"),
                      test_archives::BuildZip({{"sub/a.txt", "12345"}, {"empty.txt", ""}, {"B.DOC", "xy"}}));
        ResetArchiveRecord(&archive_);
        OpenArchive("l.zip", "c:\\", &archive_);
        ASSERT_EQ(archive_.memberCount, 3);
    }
    void TearDown() override { CloseArchive(&archive_); }

    // Runs ListMembers with standard error captured, so its messages can be returned through
    // `messages` when asked for, then returns the listing read back from out.txt on the scratch c:
    // drive.
    std::string List(bool sizes, char separator, std::string* messages = nullptr) {
        testing::internal::CaptureStderr();
        ListMembers("out.txt", false, sizes, separator, &archive_);
        const std::string shown = testing::internal::GetCapturedStderr();
        if (messages) *messages = shown;
        return ScratchTree::Read(drives_.C("out.txt"));
    }

    ScratchTree drives_;
    ArchiveRecord archive_;
};

}  // namespace

TEST_F(Listing, WritesOneLinePerSelectedMember) {
    // Each line is the member's name, lower-cased and with '/' turned into '\', in archive order
    // with CRLF endings; sizes follow the chosen separator, e.g. "5" for "12345".
    EXPECT_EQ(List(false, ' '), "sub\\a.txt\r\nempty.txt\r\nb.doc\r\n");
    EXPECT_EQ(List(true, ' '), "sub\\a.txt 5\r\nempty.txt 0\r\nb.doc 2\r\n");
    EXPECT_EQ(List(true, ','), "sub\\a.txt,5\r\nempty.txt,0\r\nb.doc,2\r\n");
    // Clearing member 1's selected flag drops only the empty.txt line.
    archive_.members[1].selected = 0;
    EXPECT_EQ(List(true, ' '), "sub\\a.txt 5\r\nb.doc 2\r\n");
    for (int i = 0; i < archive_.memberCount; ++i) archive_.members[i].selected = 0;
    EXPECT_EQ(List(true, ' '), "");  // an empty file is still written
}

TEST_F(Listing, ReportsAFileThatCannotBeCreated) {
    testing::internal::CaptureStderr();
    // No file can be created at q:\out.txt, so ListMembers only prints the error line naming the
    // path as given.
    ListMembers("q:\\out.txt", false, false, ' ', &archive_);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR] Cannot create file: q:\\out.txt.\n");
}
