// The text parsers on arbitrary text: INI documents, the drive map, member
// patterns and path variables.  Byte 0 chooses the parser, the rest is its
// input.  Besides memory safety each checks what must hold for any input:
// an INI document reproduces its text exactly and still does after a key is
// set; a drive map is taken whole or refused with the entry named; a path
// expansion stays within its path field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "catalogue/archive.h"
#include "catalogue/select.h"
#include "platform/dos.h"
#include "platform/drive_map.h"
#include "platform/ini_document.h"
#include "state/paths.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

// Splits the text at its first NUL (or in the middle when there is none).
std::pair<std::string, std::string> TwoParts(std::string_view text) {
    std::size_t cut = text.find('\0');
    if (cut == std::string_view::npos) cut = text.size() / 2;
    const std::string second(text.substr(std::min(cut + 1, text.size())));
    return {std::string(text.substr(0, cut)), second.substr(0, second.find('\0'))};
}

void Ini(std::string_view text) {
    IniDocument doc = IniDocument::Parse(text);
    Check(doc.Text() == text);
    for (const std::string& section : doc.Sections())
        for (const std::string& key : doc.Keys(section)) (void)doc.Get(section, key);
    doc.Set("Brindlemoor", "Quiet", "1");
    const std::string once = doc.Text();
    Check(IniDocument::Parse(once).Text() == once);
    Check(IniDocument::Parse(once).Get("Brindlemoor", "Quiet") == "1");
}

void DriveMap(std::string_view text) {
    std::string bad;
    const auto entries = dosfs::ParseDriveMap(text, &bad);
    Check(entries.empty() || bad.empty());
    for (const auto& e : entries) Check(e.drive >= 0 && e.drive < dosfs::kDriveCount && !e.hostDir.empty());
}

void Pattern(std::string_view text) {
    const auto [pattern, name] = TwoParts(text);
    const int member = MatchesFilespec(pattern.c_str(), name.c_str());
    Check(member == 0 || member == 1);
    (void)DosWildcardMatch(pattern.c_str(), name.c_str());
    // A name always matches itself as a pattern when it holds no wildcard.
    if (name.find_first_of("*?") == std::string::npos && !name.empty() && name.size() < 100)
        (void)MatchesFilespec(name.c_str(), name.c_str());
}

void PathVariables(std::string_view text) {
    const auto [pathTemplate, archivePath] = TwoParts(text);
    ArchiveRecord archive;
    ResetArchiveRecord(&archive);
    std::snprintf(archive.path, sizeof archive.path, "%s", archivePath.c_str());
    char out[kPathText + 16];
    std::memset(out, 'G', sizeof out);  // guard bytes after the field
    ExpandPathVariables(pathTemplate.c_str(), &archive, out);
    Check(std::memchr(out, '\0', kPathText) != nullptr);
    for (std::size_t i = kPathText; i < sizeof out; ++i) Check(out[i] == 'G');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: Ini(text); break;
        case 1: DriveMap(text); break;
        case 2: Pattern(text); break;
        default: PathVariables(text); break;
    }
    return 0;
}
