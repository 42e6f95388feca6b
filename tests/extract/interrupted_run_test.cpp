// What a member's name holds when a run is cut short or raced: a signal in
// the middle of a member, and two copies of the program writing one name.
// The file under the name is always a whole member (or what was there).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/extract/program_run.h"
#include "tests/support/archive_builder.h"

namespace {

class InterruptedRun : public ProgramRun {
protected:
    static int Wait(pid_t pid) {
        int raw = 0;
        ::waitpid(pid, &raw, 0);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // An archive of one stored member of `size` bytes of `fill`, written
    // sparsely when the fill is zero.  Its CRC is not meant to match.
    void StoredArchive(const std::string& relative, const std::string& name, std::uint32_t size, char fill) {
        std::ofstream out(Host(relative), std::ios::binary);
        const std::string head = test_archives::ZipLocalHeader(name, size, 0);
        out << head;
        if (fill == 0) {
            out.seekp(static_cast<std::streamoff>(head.size() + size - 1));
            out.put(0);
        } else {
            const std::string block(1 << 20, fill);
            for (std::uint32_t left = size; left > 0;) {
                const std::uint32_t n = std::min<std::uint32_t>(left, block.size());
                out.write(block.data(), n);
                left -= n;
            }
        }
    }
};

// A signal while a member is written ends the run with status 128 + signal
// and leaves neither the member's name nor a partial file behind.
TEST_F(InterruptedRun, SignalRemovesThePartialMember) {
    constexpr std::uint32_t kSize = 768u << 20;
    StoredArchive("d/big.zip", "big.bin", kSize, 0);
    std::filesystem::create_directories(Host("c/out"));
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const pid_t pid = Start("-g -e '-pc:\\out\\' 'd:\\big.zip'");
        // Wait until the member is being written: its partial output shows.
        bool writing = false;
        for (int i = 0; i < 2000 && !writing; ++i) {
            for (auto& e : std::filesystem::directory_iterator(Host("c/out")))
                if (e.path().filename().string().front() == '.' && e.file_size() > 0) writing = true;
            if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(writing);
        ::kill(pid, signal);
        EXPECT_EQ(Wait(pid), 128 + signal);
        EXPECT_TRUE(std::filesystem::is_empty(Host("c/out")));
    }
}

// Two copies extract a member of the same name into one directory at the
// same time: the name ends up holding one of the two members, whole.
TEST_F(InterruptedRun, TwoCopiesWritingOneNameLeaveOneWholeMember) {
    constexpr std::uint32_t kSize = 48u << 20;
    StoredArchive("d/a.zip", "same.bin", kSize, 'a');
    StoredArchive("d/b.zip", "same.bin", kSize, 'b');
    std::filesystem::create_directories(Host("c/out"));
    const pid_t a = Start("-g -e -o '-pc:\\out\\' 'd:\\a.zip'");
    const pid_t b = Start("-g -e -o '-pc:\\out\\' 'd:\\b.zip'");
    Wait(a);
    Wait(b);
    const std::string result = Read("c/out/same.bin");
    ASSERT_EQ(result.size(), kSize);
    EXPECT_TRUE(result == std::string(kSize, 'a') || result == std::string(kSize, 'b'));
    EXPECT_EQ(Files("c/out"), std::vector<std::string>{"same.bin"});
}

}  // namespace
