// The command line as one text and as its tokens.
//
// The host hands the program its arguments one by one; the command-line
// parser takes one text.  Between the two, an argument that holds a space,
// a tab or a double quote (or is empty) travels in double quotes:
//   - outside quotes, spaces and tabs separate tokens;
//   - a '"' opens or closes a quoted part, whose spaces belong to the token;
//   - backslashes are ordinary characters, except right before a '"': there
//     2n backslashes stand for n backslashes and the '"' quotes, and 2n+1
//     backslashes for n backslashes and a literal '"'.
// DOS paths ("c:\dir\") therefore pass unchanged, and every host argument
// comes back out of SplitCommandLine exactly as it went into
// JoinArguments.
#pragma once

#include <string>
#include <vector>

std::string JoinArguments(const std::vector<std::string>& arguments);
std::vector<std::string> SplitCommandLine(const std::string& line);
