// What a headless run shows of its progress on standard error: each status
// line once (not a terminal), or in quiet mode only the caption percentage.
#include <gtest/gtest.h>

#include "tests/extract/program_run.h"

namespace {

class ProgressRun : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        Write("src/a.txt", std::string(70000, 'a'));
        Write("src/b.txt", std::string(5000, 'b'));
        std::filesystem::create_directories(Host("c/out"));
        ASSERT_TRUE(Shell("cd src && zip -q -9 ../d/p.zip a.txt b.txt"));
    }
    static std::size_t Count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
        return n;
    }
};

TEST_F(ProgressRun, EachStatusLineOnce) {
    const Result r = Run("-g -e '-pc:\\out\\' 'd:\\p.zip'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(r.err, "Inflating a.txt"), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "Inflating b.txt"), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "Brindlemoor - "), 0u) << r.err;
}

TEST_F(ProgressRun, QuietModeShowsOnlyTheCaptionPercentage) {
    const Result r = Run("-g -e -q '-pc:\\out\\' 'd:\\p.zip'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(r.err, "Inflating"), 0u) << r.err;
    EXPECT_NE(r.err.find("Brindlemoor - 100%"), std::string::npos) << r.err;
    EXPECT_EQ(Read("c/out/b.txt"), std::string(5000, 'b'));
}

}  // namespace
