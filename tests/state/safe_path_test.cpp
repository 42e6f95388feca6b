/*
 * Checks how SafeMemberPath turns an archive member name into a path that stays below the
 * extraction target. The cases show drive prefixes and leading backslashes dropped, '/' turned to
 * '\', doubled separators merged, '.' and '..' folded without climbing above the start, colons and
 * control characters replaced by '_', and a trailing separator reported as a directory.
 */
#include "state/safe_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    const char* expected;  // "" when nothing usable remains
    bool directory;
};

std::string Safe(const char* name, bool* dir = nullptr) {
    char out[128];
    SafeMemberPath(name, out, sizeof out, dir);
    return out;
}

}  // namespace

TEST(SafeMemberPath, NamesNeverLeaveTheTarget) {
    const Case cases[] = {
        {"readme.txt", "readme.txt", false},
        {"docs\\readme.txt", "docs\\readme.txt", false},
        {"..\\..\\x", "x", false},
        {"\\abs", "abs", false},
        {"c:x", "x", false},
        {"c:\\windows\\win.ini", "windows\\win.ini", false},
        {"a\\..\\..\\x", "x", false},
        {"a\\b\\..\\c", "a\\c", false},
        {"", "", false},
        {"...", "", false},
        {"..", "", false},
        {".\\.\\f", "f", false},
        {"a\\\\b", "a\\b", false},
        {"sub\\", "sub", true},
        {"a/b/c.txt", "a\\b\\c.txt", false},
        {"x:y\\z", "y\\z", false},
        {"a\\b:c", "a\\b_c", false},
        {"tab\there", "tab_here", false},
    };
    for (const auto& c : cases) {
        bool dir = false;
        EXPECT_EQ(Safe(c.name, &dir), c.expected) << c.name;
        EXPECT_EQ(dir, c.directory) << c.name;
    }
}

// "abcd" needs five bytes with its terminator and out has four, so it is refused with 0 and an
// empty result; "abc" fits and returns its length, 3.
TEST(SafeMemberPath, RefusesWhatDoesNotFit) {
    char out[4];
    EXPECT_EQ(SafeMemberPath("abcd", out, sizeof out), 0u);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(SafeMemberPath("abc", out, sizeof out), 3u);
}
