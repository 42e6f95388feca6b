// Wildcard matching and first/next directory search.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/dos.h"
#include "tests/platform/scratch_drives.h"

namespace {

// Name and extension are matched separately and without regard to case. A bare "*" matches only
// names with no extension. A trailing "?" may match nothing ("a?" matches "a"), but a leading or
// middle one may not ("?b" fails on "b"). The extension is whatever follows the last dot, so
// "*.gz" matches "x.tar.gz". Characters after a "*" in the name part are not compared, so
// "*me.txt" also matches "other.txt". An empty pattern and a null pattern match nothing.
TEST(DosWildcardTest, MatchesNameAndExtensionSeparately) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.*", "readme.txt", true},   {"*.*", "readme", true},        {"*.*", "a.b.c", true},
        {"*", "readme", true},         {"*", "readme.txt", false},     {"*.", "readme", true},
        {"*.", "readme.txt", false},   {"*.zip", "A.ZIP", true},       {"*.zip", "a.zipx", false},
        {"*.zip", "zip", false},       {"*.gz", "x.tar.gz", true},     {"*.tar", "x.tar.gz", false},
        {"a?", "a", true},             {"a?", "ab", true},             {"a?", "abc", false},
        {"?b", "b", false},            {"a?c", "ac", false},           {"*me.txt", "readme.txt", true},
        {"*me.txt", "other.txt", true}, {"r*", "readme", true},        {"readme.*", "readme", true},
        {"readme.*", "readme.doc", true}, {"README.TXT", "readme.txt", true}, {"readme.txt", "readme.tx", false},
        {"*.t?t", "a.txt", true},      {"*.t?t", "a.tt", false},       {"*.tx?", "a.tx", true},
        {"", "a", false},              {"*.*", ".", true},             {"*.*", "..", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DosWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
    EXPECT_FALSE(DosWildcardMatch(nullptr, "a"));
}

// Builds c:\work with mixed-case names, two dot-names, a read-only file, a subdirectory, a link
// inside the drive (in.zip), and links that point outside it (out.zip, c:\outlink).
class DosFindTest : public ScratchDrives {
protected:
    void SetUp() override {
        ScratchDrives::SetUp();
        Write("c/work/B.ZIP", "12345");
        Write("c/work/a.arj", "1");
        Write("c/work/notes", "");
        Write("c/work/.hidden", "");
        Write("c/work/locked.txt", "");
        ::chmod(Host("c/work/locked.txt").c_str(), 0444);
        MakeDir("c/work/Sub");
        MakeDir("c/work/.git");
        Write("outside/x.zip", "");
        Link(Host("outside/x.zip"), "c/work/out.zip");
        Link("B.ZIP", "c/work/in.zip");
        Link(Host("outside"), "c/outlink");
    }

    // Every name the search reports, in order, with "/" after directories.
    std::vector<std::string> Names(const char* pattern, unsigned attributes) {
        std::vector<std::string> names;
        FindData fd;
        // Both calls return 0 while an entry is filled in, so the loop stops at the first nonzero
        // result.
        for (int r = DosFindFirst(pattern, attributes, &fd); r == 0; r = DosFindNext(&fd))
            names.push_back(std::string(fd.name) + ((fd.attributes & kAttrDirectory) ? "/" : ""));
        // Called even when DosFindFirst found nothing.
        DosFindClose(&fd);
        return names;
    }
};

using List = std::vector<std::string>;

TEST_F(DosFindTest, ReportsEntriesByAttributes) {
    // Names come back lowercased and sorted. With no attribute bits, directories and dot-names are
    // left out. out.zip never appears because its target lies outside the drive, while in.zip,
    // which points at B.ZIP, is listed.
    EXPECT_EQ(Names("c:\\work\\*.*", 0), (List{"a.arj", "b.zip", "in.zip", "locked.txt", "notes"}));
    // kAttrDirectory adds "." and "..", and Sub as "sub/". Matching the directory part is
    // case-insensitive too.
    EXPECT_EQ(Names("c:\\WORK\\*.*", kAttrDirectory),
              (List{"./", "../", "a.arj", "b.zip", "in.zip", "locked.txt", "notes", "sub/"}));
    EXPECT_EQ(Names("c:\\work\\*.*", kAttrDirectory | kAttrHidden),
              (List{"./", "../", ".git/", ".hidden", "a.arj", "b.zip", "in.zip", "locked.txt", "notes", "sub/"}));
    EXPECT_EQ(Names("c:\\work\\*.zip", 0), (List{"b.zip", "in.zip"}));
    // "*" has no extension part, so only the extensionless file notes matches.
    EXPECT_EQ(Names("c:\\work\\*", 0), (List{"notes"}));
    EXPECT_EQ(Names("c:\\*.*", kAttrDirectory), (List{"work/"}));  // no "." or ".." at a root
}

TEST_F(DosFindTest, FillsDetailsOfAnEntry) {
    FindData fd;
    // A full name with no wildcard finds just that file, so the next call already returns -1.
    ASSERT_EQ(DosFindFirst("c:\\work\\b.zip", 0, &fd), 0);
    EXPECT_STREQ(fd.name, "b.zip");
    // The size of 5 comes from the "12345" written in SetUp.
    EXPECT_EQ(fd.size, 5u);
    EXPECT_EQ(fd.attributes, kAttrNormal);
    // The year sits in the top bits as years since 1980, so a value of at least 40 means 2020 or
    // later.
    EXPECT_GE(fd.date >> 9, 40);  // written this century
    EXPECT_EQ(DosFindNext(&fd), -1);

    ASSERT_EQ(DosFindFirst("c:\\work\\locked.txt", 0, &fd), 0);
    EXPECT_EQ(fd.attributes, kAttrReadOnly);
}

TEST_F(DosFindTest, SearchesRelativeToCurrentDirectories) {
    ASSERT_EQ(DosChDir("c:\\work"), 0);
    EXPECT_EQ(Names("*.arj", 0), (List{"a.arj"}));
    // "c:*.arj" has a drive but no backslash, so it is resolved against c:'s current directory,
    // just as the bare pattern is.
    EXPECT_EQ(Names("c:*.arj", 0), (List{"a.arj"}));
    // sub holds nothing, so even the pattern "*.*" returns no names.
    EXPECT_EQ(Names("sub\\*.*", 0), List{});
    ASSERT_EQ(DosSetDrive0(3), 4);
    // Once the current drive changes, the bare pattern resolves on that drive instead of c:\work,
    // and finds no a.arj there.
    EXPECT_EQ(Names("*.arj", 0), List{});
}

TEST_F(DosFindTest, FailsCleanly) {
    FindData fd;
    // DosFindNext must return -1 for a record that DosFindFirst never started, whatever its state
    // holds.
    fd.state = reinterpret_cast<void*>(0x1234);  // garbage from an unused record
    EXPECT_EQ(DosFindNext(&fd), -1);
    // The patterns are, in order: no match, a missing directory, an unmapped drive, a path ending
    // in a backslash, and a directory reached through a link that leaves the drive.
    for (const char* pattern : {"c:\\work\\*.lzh", "c:\\missing\\*.*", "q:\\*.*", "c:\\work\\", "c:\\outlink\\*.*"})
        EXPECT_EQ(DosFindFirst(pattern, kAttrDirectory, &fd), -1) << pattern;
}

TEST_F(DosFindTest, AbandonedSearchesAreHarmless) {
    // Callers restart searches without ending them, as the work-directory
    // clean-up does; old ones are dropped and report no more entries.
    std::vector<FindData> searches(100);
    // Each call starts a new search without closing the earlier ones.
    for (FindData& fd : searches) ASSERT_EQ(DosFindFirst("c:\\work\\*.*", 0, &fd), 0);
    // Only the newest search stays live: the first record reports no more entries, while the last
    // goes on to b.zip, the second name in sorted order after a.arj.
    EXPECT_EQ(DosFindNext(&searches.front()), -1);
    EXPECT_EQ(DosFindNext(&searches.back()), 0);
    EXPECT_STREQ(searches.back().name, "b.zip");
    DosFindClose(&searches.back());
    // Once closed, the record reports no more entries.
    EXPECT_EQ(DosFindNext(&searches.back()), -1);
}

}  // namespace
