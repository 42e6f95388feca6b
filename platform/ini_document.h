// An INI file held as its lines, so that a rewrite changes only what it must.
//
// Format: "[Section]" headers, "Key=Value" lines, ';' comment lines; names
// compare case-insensitively (ASCII); blanks around names and values are not
// part of them.  Lines before the first header belong to no section.  Where a
// name occurs twice, the first section and, within it, the first key count.
// Every other line (comments, blank lines, lines without '=') is kept as it
// was, and each line keeps its own line ending.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
public:
    static IniDocument Parse(std::string_view text);

    // The value, blanks trimmed and one pair of enclosing quotes (" or ')
    // removed; nullopt when the section or key is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    std::vector<std::string> Sections() const;
    // Keys of the first section of that name, in file order.
    std::vector<std::string> Keys(std::string_view section) const;

    // Replaces the value of an existing key (the key keeps its spelling), or
    // appends the key after the last non-blank line of its section, or
    // appends a new section at the end (after a blank line).
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void DeleteKey(std::string_view section, std::string_view key);
    void DeleteSection(std::string_view section);

    std::string Text() const;

private:
    struct Line {
        std::string text;    // without its line ending
        std::string ending;  // "\r\n", "\n", "\r" or "" (last line)
    };
    struct Range {
        std::size_t header;  // index of the "[...]" line
        std::size_t end;     // one past the section's last line
    };

    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;
    void EnsureLastLineEnded();

    std::string bom_;
    std::vector<Line> lines_;
    std::string newline_ = "\r\n";
};

// Helpers shared by the profile calls and the drive map.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string_view TrimBlanks(std::string_view s);
