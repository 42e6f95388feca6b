/*
 * Parses INI text into a vector of lines, each holding its own text and line ending, and answers
 * every lookup and edit by re-scanning those lines rather than keeping an index. FindSection
 * yields the range from a header to the next header, and FindKey searches inside that range. Get,
 * Keys, Set and DeleteKey all go through this pair, so the first matching section and the first
 * matching key decide. Set and the deletes edit lines_ in place, and Text joins the optional
 * byte-order mark with every line's text and ending, so an unedited document comes back byte for
 * byte.
 */
#include "platform/ini_document.h"

namespace {

// The UTF-8 byte-order mark: Parse strips it from the text and keeps it in bom_ so that Text can
// write it back.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Only A to Z are folded, so names holding bytes outside ASCII compare exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "[name]" -> name; nullopt for any other line.  A header without its ']'
// still opens a section, as older readers accepted it.
std::optional<std::string_view> HeaderName(std::string_view line) {
    // Leading blanks are allowed, so "  [Main]" is still a header, and for "[ Main ]x" the result
    // is "Main" because everything after the first ']' is dropped.
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    std::size_t close = line.find(']');
    if (close != std::string_view::npos) line = line.substr(0, close);
    return TrimBlanks(line);
}

// "key=value" -> key; nullopt for comments, blank lines and lines without '='.
std::optional<std::string_view> KeyName(std::string_view line) {
    std::string_view trimmed = TrimBlanks(line);
    // A line that starts with '[' never counts as a key even when it holds '=', so "[a=b]" stays a
    // header.
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    std::size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    // The key is only what comes before the first '=', so "path = a=b" gives the key "path" and
    // the value "a=b".
    return TrimBlanks(trimmed.substr(0, eq));
}

std::string_view ValueOf(std::string_view line) {
    // Called only on lines that KeyName accepted, so eq always finds an '=' here.
    std::size_t eq = line.find('=');
    std::string_view v = TrimBlanks(line.substr(eq + 1));
    // Quotes come off only when both ends hold the same quote character: 'abc' gives abc, while
    // 'abc" keeps both quotes.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

bool IsBlankLine(std::string_view line) { return TrimBlanks(line).empty(); }

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Different lengths are rejected first, so the loop can index both views with the same i.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument doc;
    // substr clamps to the text's length, so text shorter than three bytes simply fails the
    // comparison.
    if (text.substr(0, kBom.size()) == kBom) {
        doc.bom_ = kBom;
        text.remove_prefix(kBom.size());
    }
    // If the text has no line break at all, newline_ keeps its "\r\n" default.
    bool endingChosen = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t stop = text.find_first_of("\r\n", pos);
        Line line;
        if (stop == std::string_view::npos) {
            line.text = text.substr(pos);
            // Only the final line can end up here with an empty ending; text that ends in a line
            // break produces no trailing empty line.
            pos = text.size();
        } else {
            line.text = text.substr(pos, stop - pos);
            // A CR directly followed by LF makes one ending, while a lone CR or a lone LF counts
            // on its own, so "a\r\rb" gives the lines a, an empty line and b.
            std::size_t len = (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? 2 : 1;
            line.ending.assign(text.data() + stop, len);
            pos = stop + len;
            // New lines follow the file's own convention, taken from its
            // first line break.
            if (!endingChosen) {
                doc.newline_ = line.ending;
                endingChosen = true;
            }
        }
        doc.lines_.push_back(std::move(line));
    }
    // Empty text gives a document with no lines.
    return doc;
}

std::optional<IniDocument::Range> IniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = HeaderName(lines_[i].text);
        // The requested name is trimmed on each comparison, so " Main " finds [Main]; lines before
        // the first header never match because only header lines are compared.
        if (!name || !EqualsIgnoreCase(*name, TrimBlanks(section))) continue;
        // The range runs up to the next header or the end of the file, so comments and blank lines
        // after a section's last key belong to it; with headers at indexes 2 and 6, the result is
        // {2, 6}.
        std::size_t end = i + 1;
        while (end < lines_.size() && !HeaderName(lines_[end].text)) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindKey(const Range& range, std::string_view key) const {
    // The search starts after the header, so the header line itself is never taken as a key.
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        auto name = KeyName(lines_[i].text);
        if (name && EqualsIgnoreCase(*name, TrimBlanks(key))) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
    auto range = FindSection(section);
    if (!range) return std::nullopt;
    auto index = FindKey(*range, key);
    if (!index) return std::nullopt;
    // The value is copied into a std::string because the view points into lines_, which later
    // edits can reallocate.
    return std::string(ValueOf(lines_[*index].text));
}

std::vector<std::string> IniDocument::Sections() const {
    // Every header is listed in file order, duplicates included.
    std::vector<std::string> names;
    for (const Line& line : lines_)
        if (auto name = HeaderName(line.text)) names.emplace_back(*name);
    return names;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
    std::vector<std::string> names;
    auto range = FindSection(section);
    if (!range) return names;
    // Every key line of the section is listed, repeated names included, whereas Get sees only the
    // first.
    for (std::size_t i = range->header + 1; i < range->end; ++i)
        if (auto name = KeyName(lines_[i].text)) names.emplace_back(*name);
    return names;
}

void IniDocument::EnsureLastLineEnded() {
    // Gives the final line the document's newline before a line is appended behind it; an empty
    // document, or one whose last line already has an ending, is left unchanged.
    if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = newline_;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    auto range = FindSection(section);
    if (range) {
        if (auto index = FindKey(*range, key)) {
            // The whole line is rewritten as key, '=', value: the key keeps its original spelling,
            // but the blanks around '=' and any quotes are lost, and the value is written exactly
            // as passed.
            std::string spelled(*KeyName(lines_[*index].text));
            lines_[*index].text = spelled + "=" + std::string(value);
            return;
        }
        // Walks back over trailing blank lines so the new key lands after the section's last
        // non-blank line, which may be a comment; in an empty section it stops at header + 1,
        // directly below the header.
        std::size_t after = range->end;
        while (after > range->header + 1 && IsBlankLine(lines_[after - 1].text)) --after;
        // Only the file's last line can lack an ending; the new line goes
        // after it, so it gets one.
        if (lines_[after - 1].ending.empty()) lines_[after - 1].ending = newline_;
        // Inserting at `after` shifts the blank lines that followed the section's content down, so
        // they stay between this section and the next.
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after),
                      Line{std::string(key) + "=" + std::string(value), newline_});
        return;
    }
    EnsureLastLineEnded();
    // A blank line separates the new section from the earlier content unless the file already ends
    // in one; an empty document gets no leading blank line.
    if (!lines_.empty() && !IsBlankLine(lines_.back().text)) lines_.push_back(Line{"", newline_});
    lines_.push_back(Line{"[" + std::string(section) + "]", newline_});
    lines_.push_back(Line{std::string(key) + "=" + std::string(value), newline_});
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    auto range = FindSection(section);
    if (!range) return;
    // Walks backward so that each erase leaves the indexes still to be visited unchanged; every
    // copy of the key in that section goes, not only the first.
    for (std::size_t i = range->end; i-- > range->header + 1;) {
        auto name = KeyName(lines_[i].text);
        if (name && EqualsIgnoreCase(*name, TrimBlanks(key)))
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void IniDocument::DeleteSection(std::string_view section) {
    auto range = FindSection(section);
    if (!range) return;
    // Removes the header and every line up to the next header, comments and blank lines included;
    // only the first section with that name is removed.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
}

std::string IniDocument::Text() const {
    // Each line's own ending is written back, so mixed endings survive, and a last line without an
    // ending stays without one.
    std::string out = bom_;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.ending;
    }
    return out;
}
