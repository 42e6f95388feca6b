// The command line between the host's arguments and the parser's tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_tokens.h"

using Tokens = std::vector<std::string>;

TEST(CommandTokens, EveryArgumentComesBackWhole) {
    const Tokens cases[] = {
        {"-g", "-e", "a.zip"},
        {"my archive.zip", "-p/home/ann/abs out"},
        {"c:\\dir\\", "-pc:\\out\\", "\\\\server\\share"},
        {"say \"hi\"", "ends in \\", "quote at end\"", "\\\"", "tab\there"},
        {"", "-g", ""},
    };
    for (const Tokens& arguments : cases) {
        const std::string line = JoinArguments(arguments);
        SCOPED_TRACE(line);
        EXPECT_EQ(SplitCommandLine(line), arguments);
    }
}

TEST(CommandTokens, TypedLinesSplitAsWindowsProgramsSplitThem) {
    struct Case {
        const char* line;
        Tokens tokens;
    } cases[] = {
        {"  -g   a.zip  ", {"-g", "a.zip"}},
        {"\"my archive.zip\" -e", {"my archive.zip", "-e"}},
        {"-p\"c:\\abs out\\\\\" x", {"-pc:\\abs out\\", "x"}},  // quoted part inside a token
        {"c:\\dir\\ \\\\x", {"c:\\dir\\", "\\\\x"}},            // backslashes alone are literal
        {"a\\\"b \"open", {"a\"b", "open"}},                    // an unclosed quote runs to the end
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.tokens) << c.line;
}
