// The program as a Linux user starts it: host paths and spaces in its
// arguments, relative and long paths, the closing summary, --help.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scratch_tree.h"

using test_support::ProcessOutcome;
using test_support::RunBrindlemoor;
using test_support::ScratchTree;

namespace fs = std::filesystem;

namespace {

// As the sample archive spells them; the host files keep that spelling.
const std::vector<std::string> kMembers = {"TEST1.XML", "TEST2.XML"};

class HostPaths : public testing::Test {
protected:
    void SetUp() override { Put("c/arc/shrunk.zip"); }

    // Puts a copy of the sample archive (two members) at a host path below root.
    void Put(const std::string& relative) const {
        drives_.Write(drives_.Root() / relative, ScratchTree::Read(std::string(FIXTURES_DIR) + "/SHRUNK.ZIP"));
    }
    ProcessOutcome Run(const std::vector<std::string>& arguments, const std::string& from = "c",
                       const std::string& input = "") {
        fs::create_directories(drives_.Root() / from);
        return RunBrindlemoor(test_support::ProgramPlace{drives_.Root(), drives_.Root() / from, {}, {}}, arguments, input);
    }
    void Ini(const std::string& lines) const {
        drives_.Write(drives_.WindowsDir() / "kelp.ini", "[Brindlemoor]\n" + lines);
    }
    std::vector<std::string> Files(const std::string& relative) const { return drives_.Files(relative); }
    std::string Host(const std::string& relative) const { return (drives_.Root() / relative).string(); }

    ScratchTree drives_;
};

}  // namespace

TEST_F(HostPaths, SpacesDeepDirectoriesAndHostPathsExtractWhereAsked) {
    // A DOS path far over 63 characters, with spaces, given as a host path
    // from a directory that is not the archive's.
    const std::string deep =
        "c/w/Deep Dir/" + std::string(40, 'd') + "/" + std::string(40, 'e') + "/My Archive 2024.zip";
    Put(deep);
    ProcessOutcome run = Run({"-g", "-e", "-o", "-p" + Host("c/w/abs out"), Host(deep)}, "c/elsewhere");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Files("c/w/abs out"), kMembers);
    EXPECT_EQ(run.summary, "Done: 2 members extracted, 0 not; target c:\\w\\abs out\\ (" + Host("c/w/abs out") + "/).");

    // A listing names its file the same two ways; a host name keeps its capitals.
    run = Run({"-l../My List.txt", "-i", "-e", "../w/Deep Dir/" + deep.substr(std::string("c/w/Deep Dir/").size())},
              "c/elsewhere");
    EXPECT_EQ(run.summary,
              "Done: 2 members checked, 0 not; listing c:\\My List.txt (" + Host("c/My List.txt") + ").");
    EXPECT_TRUE(fs::exists(drives_.Root() / "c/My List.txt"));

    // Relative host and DOS paths count from the working directory.
    struct Case {
        std::vector<std::string> arguments;
        const char* from;
        const char* landed;
    } cases[] = {
        {{"-g", "-e", "-pout", "../arc/shrunk.zip"}, "c/here", "c/here/out"},
        {{"-g", "-e", "-p.", "./shrunk.zip"}, "c/arc", "c/arc"},
        {{"-g", "-e", "-p./x/y", "c:\\arc\\shrunk.zip"}, "c/here", "c/here/x/y"},
        {{"-g", "-e", "-p..\\up", "shrunk.zip"}, "c/arc", "c/up"},
        {{"-t", "-e", "-ptry", Host("c/arc/shrunk.zip")}, "c/here", "c/here/try"},
        // Directories made for a host path take its spelling; existing ones
        // are found whatever the case typed.
        {{"-g", "-e", "-p" + Host("c/New Dir/Sub"), "c:\\arc\\shrunk.zip"}, "c/here", "c/New Dir/Sub"},
        {{"-g", "-e", "-p" + Host("c/NEW DIR/Next"), "c:\\arc\\shrunk.zip"}, "c/here", "c/New Dir/Next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[2]);
        run = Run(c.arguments, c.from);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.summary.rfind("Done: 2 members extracted, 0 not; target ", 0), 0u) << run.summary;
        std::vector<std::string> landed = Files(c.landed);
        landed.erase(std::remove(landed.begin(), landed.end(), "shrunk.zip"), landed.end());
        EXPECT_EQ(landed, kMembers);
    }
}

TEST_F(HostPaths, RelativeSettingsOfKelpIniCountFromTheStartingDirectory) {
    Ini("ExtractPath=out\\\nWorkPath=work\\\n");
    ProcessOutcome run = Run({"-g", "-e", "-d", "c:\\arc\\shrunk.zip"}, "c/start");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Files("c/start/out"), kMembers);

    // Run extracts the chosen member into kelpwork\ below the relative work
    // path and starts what win.ini associates with it.
    drives_.Write(drives_.WindowsDir() / "win.ini", "[Extensions]\nxml=true ^.xml\n");
    run = Run({"-r", "-e", "c:\\arc\\shrunk.zip"}, "c/start", "select test2.xml\nu\n");
    EXPECT_EQ(Files("c/start/work/kelpwork"), std::vector<std::string>{"TEST2.XML"}) << run.errors;
}

TEST_F(HostPaths, LongPathsAreTakenWholeOrRefusedWhole) {
    // c:\ + 60 + \ + 40 + \ + 40 + \ = 146 characters, past the old 127.
    const std::string name(40, 'n');
    Put("c/arc/" + name + ".zip");
    const std::string sixty(60, 's');
    Ini("ExtractPath=c:\\" + sixty + "\\%a\\%a\\\n");
    ProcessOutcome run = Run({"-g", "-e", "c:\\arc\\" + name + ".zip"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Files("c/" + sixty + "/" + name + "/" + name), kMembers);

    // Too long to hold: refused with a message, status 1, nothing written.
    const std::vector<std::string> before = Files("");
    const std::string tooLong = "-pc:\\" + std::string(300, 'p');
    run = Run({"-g", "-e", tooLong, "c:\\arc\\shrunk.zip"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("[ERROR] Path too long:  c:\\ppp"), std::string::npos) << run.errors;
    EXPECT_EQ(run.summary, "");
    std::vector<std::string> after = Files("");
    after.erase(std::remove_if(after.begin(), after.end(), [](const std::string& f) { return f.rfind("std", 0) == 0; }),
                after.end());
    std::vector<std::string> kept = before;
    kept.erase(std::remove_if(kept.begin(), kept.end(), [](const std::string& f) { return f.rfind("std", 0) == 0; }),
               kept.end());
    EXPECT_EQ(after, kept);
}

TEST_F(HostPaths, HelpAndVersionAnswerOnStandardOutput) {
    for (const char* option : {"--help", "-h", "-?", "-H"}) {
        SCOPED_TRACE(option);
        const ProcessOutcome run = Run({"-g", option, "c:\\arc\\shrunk.zip"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.output.rfind("Usage: brindlemoor", 0), 0u) << run.output;
        for (const char* text :
             {"\n  -b ", "\n  -nC ", "\n  -s@FILE ", "BRINDLEMOOR_DRIVES", "Exit status", "Examples:"})
            EXPECT_NE(run.output.find(text), std::string::npos) << text;
    }
    EXPECT_TRUE(Files("c/arc") == std::vector<std::string>{"shrunk.zip"});  // nothing extracted

    const ProcessOutcome run = Run({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "Brindlemoor v2.21\n");
}

TEST_F(HostPaths, AnArchiveZipMadeWithADirectoryEntryAndNonAsciiNames) {
    // As a user's archive comes: made by zip -r, with a directory entry
    // ("sub/") and a name outside ASCII, kept in a directory with spaces.
    const fs::path source = drives_.Root() / "made";
    drives_.Write(source / "naïve café.txt", "café\n");
    drives_.Write(source / "Sub" / "README.md", "x\n");
    const std::string archive = Host("c/Mes documents/très profond/Archivé 2024.zip");
    fs::create_directories(fs::path(archive).parent_path());
    const std::string zip = "cd '" + source.string() + "' && zip -qr '" + archive + "' . >/dev/null 2>&1";
    if (std::system(zip.c_str()) != 0) GTEST_SKIP() << "zip is not installed";

    ProcessOutcome run = Run({"-g", "-e", "-p" + Host("c/Sortie ici"), archive}, "c/elsewhere");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Files("c/Sortie ici"), (std::vector<std::string>{"README.md", "naïve café.txt"}));
    EXPECT_EQ(ScratchTree::Read(Host("c/Sortie ici/naïve café.txt")), "café\n");
    // The directory entry makes no file and is not counted as one left out.
    EXPECT_EQ(run.summary, "Done: 2 members extracted, 0 not; target c:\\Sortie ici\\ (" + Host("c/Sortie ici") + "/).");
}
