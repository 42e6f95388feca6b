// Member selection by file pattern and by list file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "catalogue/select.h"
#include "tests/support/archive_builder.h"
#include "tests/support/scratch_tree.h"
#include "tests/support/test_driver.h"

using test_support::ScratchTree;

// The cases give the rules. Only the part after the last backslash is compared, without regard to
// case. Name and extension are compared separately, and a '*' ends the comparison of its part. A
// '?' needs a character and never matches the dot. At most three extension characters are
// compared.
TEST(MatchesFilespec, FollowsTheWildcardRules) {
    struct Case {
        const char* pattern;
        const char* name;
        int match;
    } cases[] = {
        {"readme.txt", "docs\\readme.txt", 1},
        {"sub\\readme.txt", "sub\\readme.txt", 0},  // only the last component is compared
        {"README.TXT", "readme.txt", 1},
        {"*.*", "a.txt", 1},
        {"*.*", "readme", 1},
        {"*", "a.txt", 1},
        {"*.", "readme", 1},
        {"*.", "a.txt", 0},
        {"*.txt", "a.txt", 1},
        {"*.txt", "a.txtx", 1},  // three extension characters are compared
        {"*.txt", "a", 0},
        {"*.tx?", "a.tx", 0},
        {"*.t", "a.txt", 0},
        {"readme.*", "readme", 0},
        {"readme.*", "readme.doc", 1},
        {"*me.txt", "anything.txt", 1},  // after a '*' the name part is not compared
        {"ab?", "abc", 1},
        {"ab?", "abc.txt", 0},
        {"ab?", "ab", 0},
        {"a?c.t?t", "abc.txt", 1},
        {"?.txt", "ab.txt", 0},
        {"a?.txt", "a.txt", 0},  // '?' never stands for the dot
        {"*.TXT", "dir\\a.txt", 1},
        {"a.txt", "a.txt\\", 0},  // a directory member has an empty last component
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFilespec(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

namespace {

class Selection : public testing::Test {
protected:
    // The driver is reset before and after each test, so input and output from one test don't
    // reach the next. SetUp stops the test unless all four members of sel.zip are listed.
    void SetUp() override {
        test_driver::Reset();
        drives_.Write(drives_.C("sel.zip"), test_archives::BuildZip({{"a.txt", "1"},
                                                                      {"sub\\b.txt", "2"},
                                                                      {"c.doc", "3"},
                                                                      {"readme", "4"}}));
        ResetArchiveRecord(&archive_);
        OpenArchive("sel.zip", "c:\\", &archive_);
        ASSERT_EQ(archive_.memberCount, 4);
    }
    void TearDown() override {
        CloseArchive(&archive_);
        test_driver::Reset();
    }

    // The selected members' names, and the messages shown meanwhile.
    std::string Select(const std::string& pattern, bool report, std::string* messages = nullptr) {
        // Clearing first means `messages` holds only what this one SelectMembers call wrote.
        test_driver::ClearOutput();
        SelectMembers(pattern.c_str(), report, &archive_);
        if (messages) *messages = test_driver::Output();
        std::string names;
        // Names are joined with single spaces in archive order. Since "*." then gives only
        // "readme", each SelectMembers call replaces the previous selection rather than adding to
        // it.
        for (int i = 0; i < archive_.memberCount; ++i)
            if (archive_.members[i].selected) names += std::string(names.empty() ? "" : " ") + archive_.members[i].name;
        return names;
    }

    ScratchTree drives_;
    ArchiveRecord archive_;
};

}  // namespace

// With report false, an unmatched pattern selects nothing and writes nothing; with report true, it
// writes a "Filespec not found" line.
TEST_F(Selection, ByNamePattern) {
    std::string messages;
    EXPECT_EQ(Select("*.txt", true, &messages), "a.txt sub\\b.txt");
    EXPECT_EQ(messages, "");
    EXPECT_EQ(Select("*.", false), "readme");
    EXPECT_EQ(Select("*.xyz", false, &messages), "");
    EXPECT_EQ(messages, "");
    EXPECT_EQ(Select("*.xyz", true, &messages), "");
    EXPECT_EQ(messages, "[*.xyz] Filespec not found.\n");
}

// A leading '@' names a list file. Its entries are split at spaces, CR, LF, '|', '~' and 0x7F, and
// each one may be a pattern. An empty list selects nothing and writes no message.
TEST_F(Selection, ByListFile) {
    struct Case {
        const char* content;
        const char* selected;
    } cases[] = {
        {"a.txt\r\nc.doc\r\n", "a.txt c.doc"},
        {"a.txt\nc.doc", "a.txt c.doc"},
        {"  a.txt c.doc  ", "a.txt c.doc"},
        {"a.txt|c.doc~readme\x7f", "a.txt c.doc readme"},  // '|' '~' and 0x7F separate
        {"*.txt\n*.doc\n", "a.txt sub\\b.txt c.doc"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        drives_.Write(drives_.C("list.txt"), c.content);
        std::string messages;
        EXPECT_EQ(Select("@list.txt", true, &messages), c.selected);
        EXPECT_EQ(messages, "");
    }
}

TEST_F(Selection, ReportsEachUnmatchedListEntryAndAMissingList) {
    // Each unmatched entry is reported on its own line in list order, while the matching entries
    // are still selected.
    drives_.Write(drives_.C("list.txt"), "nope.txt\r\na.txt\r\nnone.*\r\n");
    std::string messages;
    EXPECT_EQ(Select("@list.txt", true, &messages), "a.txt");
    EXPECT_EQ(messages, "[nope.txt] Filespec not found.\n[none.*] Filespec not found.\n");
    EXPECT_EQ(Select("@list.txt", false, &messages), "a.txt");
    EXPECT_EQ(messages, "");

    // A missing list is asked for first; Retry looks again, Cancel (also
    // the end of input) gives up.
    const std::string asked =
        "[File Not Found] Cannot find c:\\missing.lst.\nPut it in place and choose Retry, or choose Cancel.\n";
    // With no input queued, the prompt reads end of input, which acts as Cancel. So the prompt
    // appears once, followed by the error.
    EXPECT_EQ(Select("@missing.lst", true, &messages), "");
    EXPECT_EQ(messages, asked + "[ERROR] Can't find file:  missing.lst\n");
    // Retry shows the prompt a second time, then Cancel gives up. That gives two prompts before
    // the single error.
    test_driver::SetInput("retry\ncancel\n");
    EXPECT_EQ(Select("@missing.lst", true, &messages), "");
    EXPECT_EQ(messages, asked + asked + "[ERROR] Can't find file:  missing.lst\n");
    // A list of 70000 bytes is refused as a whole, so nothing is selected.
    drives_.Write(drives_.C("huge.lst"), std::string(70000, 'a'));
    EXPECT_EQ(Select("@huge.lst", true, &messages), "");
    EXPECT_EQ(messages, "[ERROR] List file is too long.\n");
}
