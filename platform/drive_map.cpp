#include "platform/drive_map.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/host_env.h"
#include "platform/host_file.h"
#include "platform/ini_document.h"
#include "platform/profile.h"

namespace dosfs {
namespace {

DriveTable g_table;
bool g_loaded = false;
int g_lastError = 0;
// Why the configured map was refused; empty when it was taken.
std::string g_mapError;

std::optional<std::uint64_t> ParseBytes(std::string_view s) {
    if (s.empty() || s.size() > 19) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

// Absolute, canonical where the directory exists, without a final '/'.
std::string CanonicalRoot(std::string dir) {
    if (dir == "~" || dir.rfind("~/", 0) == 0) dir = HostHomeDirectory() + dir.substr(1);
    if (std::string absolute = HostAbsolutePath(dir); !absolute.empty()) dir = std::move(absolute);
    if (char* real = ::realpath(dir.c_str(), nullptr)) {
        dir = real;
        std::free(real);
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// BRINDLEMOOR_DRIVES when it is set and not empty: it then overrides
// system.ini.
const char* MapVariable() {
    const char* env = std::getenv("BRINDLEMOOR_DRIVES");
    return env && *env ? env : nullptr;
}

std::string SystemIni() { return WindowsDirectory() + "system.ini"; }

// The map the user configured: BRINDLEMOOR_DRIVES, else [Drives] of
// system.ini.  It is taken exactly or not at all: an entry that does not
// parse, a letter given twice or a system.ini that exists but cannot be read
// fills *error and maps nothing, so that a typo never falls back to the
// defaults (which reach the whole host through z:).
std::vector<MapEntry> ConfiguredEntries(std::string* error) {
    if (const char* env = MapVariable()) {
        std::string bad;
        std::vector<MapEntry> entries = ParseDriveMap(env, &bad);
        if (!bad.empty()) *error = "The drive map entry \"" + bad + "\" of BRINDLEMOOR_DRIVES is not valid.";
        return entries;
    }
    std::vector<MapEntry> entries;
    const std::string file = SystemIni();
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 && errno == ENOENT) return entries;
    const auto text = S_ISREG(st.st_mode) ? ReadHostFile(file) : std::nullopt;
    if (!text) {
        *error = "The drive map in " + file + " cannot be read.";
        return {};
    }
    IniDocument doc = IniDocument::Parse(*text);
    bool taken[kDriveCount] = {};
    for (const std::string& key : doc.Keys("Drives")) {
        const std::string entry = key + "=" + doc.Get("Drives", key).value_or("");
        auto parsed = ParseMapEntry(entry);
        if (!parsed || taken[parsed->drive]) {
            *error = "The drive map entry \"" + entry + "\" in [Drives] of " + file + " is not valid.";
            return {};
        }
        taken[parsed->drive] = true;
        entries.push_back(*parsed);
    }
    return entries;
}

std::vector<std::string> SplitHostPath(std::string_view p) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos < p.size()) {
        std::size_t slash = p.find('/', pos);
        if (slash == std::string_view::npos) slash = p.size();
        if (slash > pos) parts.emplace_back(p.substr(pos, slash - pos));
        pos = slash + 1;
    }
    return parts;
}

// The current drive and directory start where the program was started: on
// the drive whose root is the longest one holding the host's working
// directory.  Started outside every drive, the program begins at the root
// of c:, or of the first drive when there is no c:.
void ChooseStartingDirectory(DriveTable& table) {
    std::string here;
    if (char* cwd = ::getcwd(nullptr, 0)) {
        here = CanonicalRoot(cwd);
        std::free(cwd);
    }
    int best = -1;
    for (int d = 0; d < kDriveCount; ++d) {
        const Drive& drive = table.drives[d];
        if (!drive.mapped || here.empty() || !IsWithin(here, drive.root)) continue;
        if (best < 0 || drive.root.size() > table.drives[best].root.size()) best = d;
    }
    if (best >= 0) {
        table.current = best;
        std::string_view below(here);
        below.remove_prefix(table.drives[best].root.size());
        table.drives[best].cwd = SplitHostPath(below);
        return;
    }
    table.current = -1;
    if (table.drives[2].mapped) table.current = 2;
    for (int d = 0; table.current < 0 && d < kDriveCount; ++d)
        if (table.drives[d].mapped) table.current = d;
}

void Load(DriveTable& table) {
    table = DriveTable{};
    g_mapError.clear();
    std::vector<MapEntry> entries = ConfiguredEntries(&g_mapError);
    if (!g_mapError.empty()) {
        table.current = -1;  // nothing is reachable
        return;
    }
    if (entries.empty()) {
        entries.push_back(MapEntry{2, HostHomeDirectory(), std::nullopt});
        entries.push_back(MapEntry{25, "/", std::nullopt});
    }
    for (const MapEntry& entry : entries) {
        Drive& drive = table.drives[entry.drive];
        drive.mapped = true;
        drive.root = CanonicalRoot(entry.hostDir);
        drive.cwd.clear();
        drive.freeCap = entry.freeCap;
    }
    ChooseStartingDirectory(table);
}

}  // namespace

std::optional<MapEntry> ParseMapEntry(std::string_view entry) {
    entry = TrimBlanks(entry);
    if (entry.size() < 3) return std::nullopt;
    char letter = entry[0];
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z') return std::nullopt;
    entry.remove_prefix(1);
    if (entry.front() == ':') entry.remove_prefix(1);
    entry = TrimBlanks(entry);
    if (entry.empty() || entry.front() != '=') return std::nullopt;
    entry.remove_prefix(1);
    MapEntry result{letter - 'a', {}, std::nullopt};
    std::size_t comma = entry.rfind(',');
    if (comma != std::string_view::npos) {
        std::string_view option = TrimBlanks(entry.substr(comma + 1));
        if (option.size() >= 5 && EqualsIgnoreCase(option.substr(0, 5), "free=")) {
            result.freeCap = ParseBytes(TrimBlanks(option.substr(5)));
            if (!result.freeCap) return std::nullopt;
            entry = entry.substr(0, comma);
        }
    }
    entry = TrimBlanks(entry);
    if (entry.empty()) return std::nullopt;
    result.hostDir = std::string(entry);
    return result;
}

std::vector<MapEntry> ParseDriveMap(std::string_view map, std::string* bad) {
    std::vector<MapEntry> entries;
    bool taken[kDriveCount] = {};
    std::size_t pos = 0;
    while (pos <= map.size()) {
        std::size_t semi = map.find(';', pos);
        if (semi == std::string_view::npos) semi = map.size();
        const std::string_view text = map.substr(pos, semi - pos);
        pos = semi + 1;
        if (TrimBlanks(text).empty()) continue;  // "c=/x;" or ";;" hold no entry
        auto entry = ParseMapEntry(text);
        if (!entry || taken[entry->drive]) {
            if (bad) *bad = std::string(TrimBlanks(text));
            return {};
        }
        taken[entry->drive] = true;
        entries.push_back(*entry);
    }
    return entries;
}

DriveTable& Drives() {
    if (!g_loaded) {
        Load(g_table);
        g_loaded = true;
    }
    return g_table;
}

void ResetDrives() { g_loaded = false; }

const std::string& DriveMapError() {
    Drives();
    return g_mapError;
}

bool IsWithin(const std::string& p, const std::string& root) {
    if (root == "/") return !p.empty() && p.front() == '/';
    return p.size() >= root.size() && p.compare(0, root.size(), root) == 0 &&
           (p.size() == root.size() || p[root.size()] == '/');
}

void NoteSpaceUsed(int drive, std::int64_t bytes) {
    if (drive < 0 || drive >= kDriveCount || bytes == 0) return;
    Drives().drives[drive].spaceUsed += bytes;
}

void SetLastError(int error) { g_lastError = error; }
int LastError() { return g_lastError; }

}  // namespace dosfs

std::string DriveMapOrigin() {
    return dosfs::MapVariable() ? "BRINDLEMOOR_DRIVES" : "[Drives] of " + dosfs::SystemIni();
}
