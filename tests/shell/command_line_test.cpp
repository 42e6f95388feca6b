// Switch parsing: modes, values, long forms, and what is left alone.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/archive.h"
#include "shell/startup.h"
#include "state/settings.h"
#include "tests/support/scratch_tree.h"

using test_support::ScratchTree;

namespace {

struct Outcome {
    bool go, run, tryOut, exitRunTryOut;
    std::int16_t exitUnzip;
};

class CommandLine : public testing::Test {
protected:
    void SetUp() override { ResetArchiveRecord(&CurrentArchive); }
    void TearDown() override { CloseArchive(&CurrentArchive); }

    // Settings as read from kelp.ini (with the given lines), then the line.
    std::string Parse(const std::string& line, const std::string& ini = "") {
        drives_.Write(drives_.WindowsDir() / "kelp.ini", "[Brindlemoor]\n" + ini);
        g_settings = Settings{};
        LoadSettings();
        testing::internal::CaptureStderr();
        result_ = ParseCommandLine(line.c_str());
        return testing::internal::GetCapturedStderr();
    }
    Outcome Modes() const {
        const Settings& s = g_settings;
        return {s.GoMode, s.RunMode, s.TryOutMode, s.ExitAfterRunOrTryOut, s.ExitAfterUnziping};
    }

    ScratchTree drives_;
    int result_ = -1;
};

}  // namespace

TEST_F(CommandLine, ModesExcludeEachOther) {
    struct Case {
        const char* line;
        const char* ini;
        Outcome expected;
    } cases[] = {
        {"-g -t", "", {false, false, true, false, 0}},
        {"-t -g-", "", {false, false, true, false, 0}},
        {"-gx", "", {true, false, false, false, 0}},
        {"-G -e", "", {true, false, false, false, 1}},
        {"-r -e", "", {false, true, false, true, 1}},
        {"-t -e-", "ExitAfterUnziping=1", {false, false, true, false, 1}},
        {"-g -e-", "ExitAfterUnziping=1", {true, false, false, false, 1}},
        {"-r -g", "", {true, false, false, false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Parse(c.line, c.ini), "");
        EXPECT_EQ(result_, 1);
        const Outcome o = Modes();
        EXPECT_EQ(o.go, c.expected.go);
        EXPECT_EQ(o.run, c.expected.run);
        EXPECT_EQ(o.tryOut, c.expected.tryOut);
        EXPECT_EQ(o.exitRunTryOut, c.expected.exitRunTryOut);
        EXPECT_EQ(o.exitUnzip, c.expected.exitUnzip);
    }
}

TEST_F(CommandLine, ValuesOfSwitches) {
    struct Case {
        const char* line;
        const char* ini;
        std::uint16_t factor;
        std::int16_t quiet, overwrite, createDirs;
        bool details, configure;
    } cases[] = {
        {"-m1234", "", 999, 0, 0, 0, false, false},
        {"-m0007", "", 7, 0, 0, 0, false, false},
        {"-m-", "", 0, 0, 0, 0, false, false},
        {"-m5", "", 5, 0, 0, 0, false, false},
        {"-m25", "", 25, 0, 0, 0, false, false},
        {"-m", "", 100, 0, 0, 0, false, false},  // no value: unchanged
        {"-q- -o -d -b -c", "Quiet=1", 100, 0, 1, 1, true, true},
        {"-Q -O- -D-", "OverwriteFiles=1\nCreateDirs=1", 100, 1, 0, 0, false, false},
        {"-x -w -y --", "", 100, 0, 0, 0, false, false},  // unknown letters do nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Parse(c.line, c.ini), "");
        EXPECT_EQ(g_settings.MultitaskingFactor, c.factor);
        EXPECT_EQ(g_settings.Quiet, c.quiet);
        EXPECT_EQ(g_settings.OverwriteFiles, c.overwrite);
        EXPECT_EQ(g_settings.CreateDirs, c.createDirs);
        EXPECT_EQ(g_settings.ShowCreateErrorDetails, c.details);
        EXPECT_EQ(g_settings.ConfigureFirst, c.configure);
    }
}

TEST_F(CommandLine, PathGoesToTheSettingOfTheMode) {
    drives_.Write(drives_.C("out/keep"), "");
    struct Case {
        const char* line;
        const char* extract;
        const char* work;
        const char* tryOut;
    } cases[] = {
        {"-pc:\\out", "c:\\out\\", "c:\\", "c:\\"},
        {"-r -pC:\\OUT\\", "c:\\", "c:\\out\\", "c:\\"},
        {"-t -r -t -pc:\\out\\", "c:\\", "c:\\", "c:\\out\\"},
        {"-pc:\\%a\\", "c:\\%a\\", "c:\\", "c:\\"},  // variables are not tested
        {"-p", "c:\\", "c:\\", "c:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Parse(c.line), "");
        EXPECT_STREQ(g_settings.ExtractPath, c.extract);
        EXPECT_STREQ(g_settings.WorkPath, c.work);
        EXPECT_STREQ(g_settings.TryOutPath, c.tryOut);
    }
}

TEST_F(CommandLine, ArchiveNamesAndOverlongArguments) {
    // Not switches: -xyz is an archive name; the first name that opens wins.
    EXPECT_EQ(Parse("-xyz"), "[ERROR] Can't open Archive:  c:\\-xyz.\n");
    drives_.Write(drives_.C("b.zip"), ScratchTree::Read(std::string(FIXTURES_DIR) + "/SHRUNK.ZIP"));
    drives_.Write(drives_.C("arc/c.arj"), ScratchTree::Read(std::string(FIXTURES_DIR) + "/bla.arj"));
    EXPECT_EQ(Parse("a.zip B.ZIP c.arj"), "[ERROR] Can't open Archive:  c:\\a.zip.\n");
    EXPECT_STREQ(CurrentArchive.path, "c:\\b.zip");  // kept full for the extraction
    CloseArchive(&CurrentArchive);
    // A bare name missing here is looked for in the archive directory.
    EXPECT_EQ(Parse("c.arj", "ArchivePath=c:\\arc\\"), "");
    EXPECT_STREQ(CurrentArchive.path, "c:\\arc\\c.arj");
    CloseArchive(&CurrentArchive);

    const std::string longSpec = "-s" + std::string(130, 'a');
    EXPECT_EQ(Parse(longSpec), "[ERROR] Argument too long:  " + longSpec + "\n");
}
