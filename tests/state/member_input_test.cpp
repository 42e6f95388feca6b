// The ZIP decoders' compressed input: a member's bytes are delivered exactly
// once, in order, across refills of any capacity, never past the member's
// compressed size; a failed read is the end of the data.
#include "extract/zip_member.h"
#include "state/member_input.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "platform/file_handles.h"
#include "state/output_sink.h"
#include "state/program_state.h"

namespace {

class MemberInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        fd_ = ::memfd_create("member-input", MFD_CLOEXEC);
        ASSERT_GE(fd_, 0);
        dosfs::TrackHandle(fd_);
    }
    void TearDown() override {
        ResetRunState();
        dosfs::ForgetHandle(fd_);
        ::close(fd_);
    }

    // The archive holds `member` followed by bytes of the next member.
    void Start(const std::vector<unsigned char>& member, DWORD capacity) {
        std::vector<unsigned char> file = member;
        file.insert(file.end(), {'P', 'K', 3, 4});
        ASSERT_EQ(::ftruncate(fd_, 0), 0);
        ::lseek(fd_, 0, SEEK_SET);
        ASSERT_EQ(::write(fd_, file.data(), file.size()), static_cast<ssize_t>(file.size()));
        ::lseek(fd_, 0, SEEK_SET);
        dosfs::TrackHandle(fd_);  // the file changed behind the file calls
        buffer_.assign(capacity, 0);
        output_.assign(16, 0);
        MemberInput = {};
        MemberInput.InputBuffer = buffer_.data();
        MemberInput.capacity = capacity;
        MemberInput.archive = fd_;
        MemberHeader header{};
        header.compressedSize = static_cast<DWORD>(member.size());
        header.uncompressedSize = 1234;
        header.flags = 6;
        TakeHeader(header);
        Sink.OutputBuffer = output_.data();
        Sink.outputSize = 16;
        BeginMemberDecode();
    }

    int fd_ = -1;
    std::vector<unsigned char> buffer_, output_;
};

TEST_F(MemberInputTest, EveryByteOnceAndNothingBeyondTheMember) {
    std::vector<unsigned char> member(1000);
    for (std::size_t i = 0; i < member.size(); ++i) member[i] = static_cast<unsigned char>(i * 13 + 1);
    for (DWORD capacity : {1u, 7u, 512u, 65534u}) {
        SCOPED_TRACE(capacity);
        Start(member, capacity);
        EXPECT_EQ(CurrentHeader.flags, 6);
        EXPECT_EQ(CurrentHeader.uncompressedSize, 1234u);
        std::vector<unsigned char> got;
        WORD cell = 0;
        while (ReadInputByte(&cell) == 8) got.push_back(static_cast<unsigned char>(cell));
        EXPECT_EQ(got, member);
        // At the end the cell keeps the last byte, and the end stays the end.
        EXPECT_EQ(cell, member.back());
        EXPECT_EQ(ReadInputByte(&cell), 0);
        EXPECT_EQ(RefillInput(), 0u);
        EXPECT_EQ(CurrentHeader.compressedSize, 0u);
    }
}

TEST_F(MemberInputTest, RefillTakesAtMostCapacityAndCountsDown) {
    Start(std::vector<unsigned char>(100, 'z'), 64);
    EXPECT_EQ(RefillInput(), 64u);
    EXPECT_EQ(MemberInput.unread, 64);
    EXPECT_EQ(CurrentHeader.compressedSize, 36u);
    EXPECT_EQ(RefillInput(), 36u);
    EXPECT_EQ(MemberInput.readPosition, MemberInput.InputBuffer);
    EXPECT_EQ(RefillInput(), 0u);
    EXPECT_EQ(MemberInput.unread, 0);
}

TEST_F(MemberInputTest, FailedReadIsTheEndOfTheData) {
    Start(std::vector<unsigned char>(100, 'z'), 64);
    MemberInput.archive = 9999;  // no such handle: the read fails
    WORD cell = 'c';
    EXPECT_EQ(ReadInputByte(&cell), 0);
    EXPECT_EQ(cell, 'c');
    EXPECT_EQ(MemberInput.unread, 0);
    EXPECT_EQ(CurrentHeader.compressedSize, 0u);
}

TEST_F(MemberInputTest, DataCutShortByTheEndOfTheFile) {
    Start(std::vector<unsigned char>(10, 'a'), 64);
    CurrentHeader.compressedSize = 500;  // the header claims more than the file holds
    std::size_t n = 0;
    WORD cell = 0;
    while (ReadInputByte(&cell) == 8) ++n;
    EXPECT_EQ(n, 14u);  // the rest of the file, then the end
    // The end of the file is the end of the data for good: nothing more is
    // asked of the file.
    EXPECT_EQ(CurrentHeader.compressedSize, 0u);
}

}  // namespace
