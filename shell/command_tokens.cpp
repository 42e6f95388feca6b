/*
 * Turns a list of arguments into one command-line text and back. JoinArguments quotes only the
 * arguments that need it, and SplitCommandLine undoes that quoting, so each argument that goes in
 * comes back as one token.
 */
#include "shell/command_tokens.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool NeedsQuotes(const std::string& argument) {
    // An empty argument is written as "" so that it comes back as an empty token instead of
    // vanishing between blanks.
    if (argument.empty()) return true;
    for (char c : argument)
        if (IsBlank(c) || c == '"') return true;
    return false;
}

std::string Quote(const std::string& argument) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    // Before the closing quote they are doubled too.
    out.append(2 * backslashes, '\\');
    out += '"';
    return out;
}

}  // namespace

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += NeedsQuotes(argument) ? Quote(argument) : argument;
    }
    return line;
}

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t p = 0;
    const std::size_t n = line.size();
    for (;;) {
        while (p < n && IsBlank(line[p])) ++p;
        // Trailing blanks produce no empty token.
        if (p == n) break;
        std::string token;
        bool quoted = false;
        while (p < n && (quoted || !IsBlank(line[p]))) {
            if (line[p] == '\\') {
                std::size_t run = 0;
                while (p < n && line[p] == '\\') ++run, ++p;
                if (p < n && line[p] == '"') {
                    token.append(run / 2, '\\');
                    if (run % 2) {
                        token += '"';
                        ++p;
                    }
                    // An even run leaves the '"' to open or close quotes.
                } else {
                    token.append(run, '\\');
                }
                continue;
            }
            if (line[p] == '"') {
                quoted = !quoted;
                ++p;
                continue;
            }
            token += line[p++];
        }
        // A token may be empty here, as when "" stood alone.
        tokens.push_back(std::move(token));
    }
    return tokens;
}
