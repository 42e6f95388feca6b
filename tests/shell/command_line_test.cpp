// Switch parsing: modes, values, long forms, and what is left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue/archive.h"
#include "platform/dos.h"
#include "shell/startup.h"
#include "state/paths.h"
#include "state/settings.h"
#include "tests/support/scratch_tree.h"

using test_support::ScratchTree;

namespace {

// The mode flags of g_settings gathered for comparison. exitUnzip is 16 bit signed like
// ExitAfterUnziping.
struct Outcome {
    bool go, run, tryOut, exitRunTryOut;
    std::int16_t exitUnzip;
};

class CommandLine : public testing::Test {
protected:
    // Each test starts with an empty archive record and no remembered start directory. TearDown
    // closes any archive a parse opened.
    void SetUp() override {
        ResetArchiveRecord(&CurrentArchive);
        ForgetStartDirectory();
    }
    void TearDown() override { CloseArchive(&CurrentArchive); }

    // Settings as read from kelp.ini (with the given lines), then the line.
    std::string Parse(const std::string& line, const std::string& ini = "") {
        // Each parse rewrites kelp.ini with a [Brindlemoor] section plus the given lines, clears
        // g_settings and reloads. Every case therefore starts from file values, never from the
        // previous case. stderr is captured and returned so error texts can be compared, and
        // result_ keeps ParseCommandLine's return.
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
    // -1 marks a ParseCommandLine that has not run.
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
    // As the cases show, a later mode switch replaces an earlier one ("-g -t" tries out, "-r -g"
    // goes), and "-g-" does not clear try-out. Letters after "-g" are ignored, and switches ignore
    // case. "-e" sets exitUnzip, and also exitRunTryOut under -r. "-e-" leaves the kelp.ini value
    // of 1.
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
    // The -m value is capped at 999, leading zeros are read, "-m-" gives 0 and a bare -m keeps
    // 100. A trailing '-' clears a setting taken from kelp.ini. -b sets error details and -c
    // configure-first. Unknown letters and "--" change nothing and print nothing.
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
    // -p sets the path of the mode in force: extract by default, work under -r, try-out under -t,
    // the last mode switch deciding. The value gains a trailing backslash and is lower-cased. "%a"
    // stays literal, and a bare -p keeps c:\.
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
    // Names are taken from c:\, the current directory. a.zip fails with a message, B.ZIP opens and
    // is stored lower-case, and c.arj is not tried.
    EXPECT_EQ(Parse("a.zip B.ZIP c.arj"), "[ERROR] Can't open Archive:  c:\\a.zip.\n");
    EXPECT_STREQ(CurrentArchive.path, "c:\\b.zip");  // kept full for the extraction
    CloseArchive(&CurrentArchive);
    // A bare name missing here is looked for in the archive directory.
    EXPECT_EQ(Parse("c.arj", "ArchivePath=c:\\arc\\"), "");
    EXPECT_STREQ(CurrentArchive.path, "c:\\arc\\c.arj");
    CloseArchive(&CurrentArchive);

    const std::string longSpec = "-s" + std::string(260, 'a');
    // A 262 character switch is refused with the whole argument echoed.
    EXPECT_EQ(Parse(longSpec), "[ERROR] Argument too long:  " + longSpec + "\n");
}

TEST_F(CommandLine, HostPathsAndQuotedTokens) {
    const std::string sample = ScratchTree::Read(std::string(FIXTURES_DIR) + "/SHRUNK.ZIP");
    drives_.Write(drives_.C("My Dir/My Archive.zip"), sample);
    drives_.Write(drives_.C("w/sub/b.zip"), sample);
    drives_.Write(drives_.Root() / "outside/x.zip", sample);
    std::filesystem::create_directories(drives_.C("abs out"));
    std::filesystem::create_directories(drives_.C("w/out"));
    std::filesystem::create_symlink(drives_.Root() / "outside", drives_.C("w/link"));
    // The host working directory is c/w, and DosResetDrives makes the DOS current directory c:\w
    // to match.
    std::filesystem::current_path(drives_.C("w"));
    DosResetDrives();  // the program starts in c:\w

    const std::string outside = (drives_.Root() / "outside/x.zip").string();
    const std::string noDrive = ".\nDrives are configured in BRINDLEMOOR_DRIVES.\n";
    struct Case {
        std::string line;
        const char* archive;  // "" when none opens
        std::string shown;
    } archives[] = {
        {"-g \"" + drives_.C("My Dir/My Archive.zip").string() + "\"", "c:\\my dir\\my archive.zip", ""},
        {"\"../My Dir/My Archive.zip\"", "c:\\my dir\\my archive.zip", ""},
        {"sub/b.zip", "c:\\w\\sub\\b.zip", ""},
        {"./sub/../sub/b.zip", "c:\\w\\sub\\b.zip", ""},
        {"sub\\b.zip", "c:\\w\\sub\\b.zip", ""},  // a DOS path as before
        {"-g " + outside, "", "[ERROR] No drive holds " + outside + noDrive},
        {"-g link/x.zip", "", "[ERROR] No drive holds link/x.zip" + noDrive},  // the link leaves every drive
    };
    // Host paths, absolute or relative to c/w, are turned into lower-case DOS paths with "." and
    // ".." resolved and quoted spaces kept; backslash forms are read as DOS paths. A path outside
    // every drive is refused, and so is a link under c: that points outside, which leaves go mode
    // off.
    for (const Case& c : archives) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Parse(c.line), c.shown);
        EXPECT_STREQ(CurrentArchive.path, c.archive);
        if (!c.shown.empty()) {
            EXPECT_FALSE(g_settings.GoMode);  // a refused path runs nothing
        }
        // Closing and resetting the record keeps one case's archive path from carrying into the
        // next.
        CloseArchive(&CurrentArchive);
        ResetArchiveRecord(&CurrentArchive);
    }

    struct PathCase {
        std::string line;
        const char* extract;
    } paths[] = {
        {"\"-p" + drives_.C("abs out").string() + "\"", "c:\\abs out\\"},
        {"-pout", "c:\\w\\out\\"},
        {"-p.", "c:\\w\\"},
        {"-p../w/sub", "c:\\w\\sub\\"},
        {"-P..\\W\\SUB", "c:\\w\\sub\\"},
    };
    // -p takes host paths the same way, even when the quotes enclose the switch letter, and an
    // upper-case DOS relative path comes out lower-case.
    for (const PathCase& c : paths) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Parse(c.line), "");
        EXPECT_STREQ(g_settings.ExtractPath, c.extract);
    }
}

TEST_F(CommandLine, EveryPathHoldsTheLongestAndRefusesLongerOnesWhole) {
    // c:\ and four directories of 50 characters: 207 characters before the name.
    std::string directory = "c:";
    for (int i = 0; i < 4; ++i) directory += "\\" + std::string(50, static_cast<char>('d' + i));
    const std::string longest = directory + "\\" + std::string(48, 'n') + ".zip";
    // "c:" plus four times (backslash + 50) is 206 characters, plus one backslash is 207. Adding a
    // 52 character name gives 259, which is kMaxPathLength. tooLong is 260.
    ASSERT_EQ(longest.size(), kMaxPathLength);
    const std::string tooLong = directory + "\\" + std::string(49, 'n') + ".zip";
    const std::string host = DosToHostPath(directory.c_str());
    const std::string sample = ScratchTree::Read(std::string(FIXTURES_DIR) + "/SHRUNK.ZIP");
    // The files are written through DosToHostPath so both long names exist on the drive.
    drives_.Write(host + "/" + std::string(48, 'n') + ".zip", sample);
    drives_.Write(host + "/" + std::string(49, 'n') + ".zip", sample);

    EXPECT_EQ(Parse(longest), "");
    EXPECT_EQ(CurrentArchive.path, longest);
    CloseArchive(&CurrentArchive);

    const std::string tooLongText = "\nA path may hold at most 259 characters.\n";
    // "c:\" plus 255 is 258 characters, and 259 with the final '\'. With "x" added, the appended
    // backslash makes 260, and the message shows that backslash.
    const std::string longDir = "c:\\" + std::string(255, 'p');  // 259 with its final '\'
    struct Case {
        std::string line;
        std::string shown;
    } cases[] = {
        {tooLong, "[ERROR] Path too long:  " + tooLong + "." + tooLongText},
        {"-p" + longDir + "x", "[ERROR] Path too long:  " + longDir + "x\\." + tooLongText},
        {"-l" + tooLong, "[ERROR] Path too long:  " + tooLong + "." + tooLongText},
        {"-s@" + tooLong, "[ERROR] Path too long:  " + tooLong + "." + tooLongText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 3));
        // A too-long archive, -p, -l or -s@ value refuses the whole line. Go mode stays off and
        // ExtractPath keeps c:\, even though a valid archive follows. The refused directory is
        // never created.
        EXPECT_EQ(Parse("-g " + c.line + " " + longest), c.shown);
        EXPECT_FALSE(g_settings.GoMode);
        EXPECT_STREQ(g_settings.ExtractPath, "c:\\");
        CloseArchive(&CurrentArchive);
    }
    EXPECT_FALSE(std::filesystem::exists(drives_.C(std::string(255, 'p'))));

    // The longest directory is taken (and made, the question answered Yes).
    Parse("-p" + longDir);
    // longDir with its backslash is exactly 259 characters, so it is accepted.
    EXPECT_EQ(g_settings.ExtractPath, longDir + "\\");

    // kelp.ini the same way: the longest value is read whole, a longer one
    // refused, and the program cannot start with it.
    drives_.Write(drives_.WindowsDir() / "kelp.ini",
                  "[Brindlemoor]\nExtractPath=" + longDir + "\\\nWorkPath=" + longDir + "\\\\\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadSettings());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ERROR] WorkPath in kelp.ini is too long.\nPath too long:  " + longDir + "\\\\." + tooLongText);
    EXPECT_EQ(g_settings.ExtractPath, longDir + "\\");
}
