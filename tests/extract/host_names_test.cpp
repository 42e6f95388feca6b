// Member names through the whole program on a Linux host: the host files
// take the names as the archive spells them, in UTF-8 whatever encoding the
// archiver used, while the listing and the messages show the lower-case
// names.
#include <gtest/gtest.h>

#include "platform/utf8.h"
#include "tests/extract/program_run.h"
#include "tests/support/archive_builder.h"

using namespace test_archives;

namespace {

class HostNames : public ProgramRun {
protected:
    // Extracts d:\<archive> with its directories into c:\out\.
    Result Extract(const std::string& archive) { return Run("-g -e -d '-pc:\\out\\' 'd:\\" + archive + "'"); }
};

const std::string kNaiveCafe = "na\xC3\xAFve-caf\xC3\xA9.txt";  // naïve-café.txt
const std::string kOlfasser = "\xC3\x96lf\xC3\xA4sser.txt";     // Ölfässer.txt

TEST_F(HostNames, FilesKeepTheStoredSpellingAndTheListingStaysLowerCase) {
    ZipMember naive{kNaiveCafe, "n"};
    naive.flags = 0x0800;  // the name is UTF-8
    Write("d/names.zip", BuildZip({{"README.md", "r"}, {"Makefile", "m"}, {"src/Main.C", "c"}, naive}));
    const Result r = Extract("names.zip");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Files("c/out"), (std::vector<std::string>{"Makefile", "README.md", kNaiveCafe, "src/Main.C"}));

    const Result listed = Run("-e '-lc:\\list.txt' 'd:\\names.zip'");
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(Read("c/list.txt"), "readme.md\r\nmakefile\r\nsrc\\main.c\r\n" + kNaiveCafe + "\r\n");
}

// Names of older archivers: code page 437 without a flag, a Unicode Path
// extra field, and an ARJ archive written by the peer archiver from a
// file whose name is in code page 437.  Every host name is UTF-8, and the
// headless output shows the same characters.
TEST_F(HostNames, LegacyNamesBecomeUtf8HostNames) {
    const std::string dosName = "\x99lf\x84sser.txt";
    const std::string uebersicht = "\xC3\x9C" "bersicht.txt";  // Übersicht.txt
    ZipMember withPath{"Uebersicht.txt", "u"};
    Put16(withPath.extra, 0x7075);
    Put16(withPath.extra, static_cast<unsigned>(5 + uebersicht.size()));
    withPath.extra += '\x01';
    Put32(withPath.extra, Crc("Uebersicht.txt"));
    withPath.extra += uebersicht;
    Write("d/cp437.zip", BuildZip({{dosName, "o"}}));
    Write("d/upath.zip", BuildZip({withPath}));
    Write("src/" + dosName, "oil");
    ASSERT_TRUE(Shell("cd src && arj a -i ../d/cp437.arj '" + dosName + "' >/dev/null"));

    const struct {
        const char* archive;
        std::string hostName;
    } cases[] = {
        {"cp437.zip", kOlfasser},
        {"upath.zip", uebersicht},
        {"cp437.arj", kOlfasser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        std::filesystem::remove_all(Host("c/out"));
        const Result r = Extract(c.archive);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Files("c/out"), std::vector<std::string>{c.hostName});
        EXPECT_TRUE(utf8::IsValid(r.err));
        // The status line names the member as the listing does: its ASCII
        // letters lower-cased, the rest as decoded.
        std::string shown = c.hostName;
        for (char& ch : shown)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        EXPECT_NE(r.err.find(shown), std::string::npos) << r.err;
    }
}

}  // namespace
