/*
 * Translates DOS paths to host paths, and host paths back to DOS paths, against the drive table
 * from Drives(). Resolve works in two passes: a lexical pass builds the components from the
 * drive's root or current directory, then a host pass finds each component under the root through
 * LookUp. LookUp asks the directory cache first and reads the disk only when the cache cannot
 * answer. DosToHostPath wraps Resolve; HostToDosPath canonicalises the host path and picks the
 * drive with the longest root that holds it. Failures are reported through SetLastError.
 */
#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/dos.h"
#include "platform/drive_map.h"

namespace dosfs {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Also true for an empty string, but the caller skips empty parts before calling it.
bool AllDots(const std::string& s) { return s.find_first_not_of('.') == std::string::npos; }

// Characters no DOS name may hold.  Host names may hold them; such names can
// be listed by a search but never addressed.
bool UsableComponent(const std::string& s) {
    // Separators never reach this check, because Resolve has already split the path on them.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == ':' || c == '*' || c == '?') return false;
    return true;
}

// Stops at b's terminator, so b is never read past its end; b must have exactly a.size()
// characters to match.
bool EqualIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size(); ++i)
        if (b[i] == '\0' || LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return b[i] == '\0';
}

std::string Join(const std::string& dir, const std::string& name) {
    std::string path = dir;
    if (path != "/") path += '/';
    path += name;
    return path;
}

// The host name in dir that the DOS component names: the exact spelling if
// present, else the smallest case-insensitive match.  *kind is set when the
// run's listings say what the entry is.
std::optional<std::string> LookUp(const std::string& dir, const std::string& component,
                                  std::optional<EntryKind>* kind) {
    kind->reset();
    std::vector<CachedEntry> matches;
    // True means the cache speaks for dir, so an empty match list means the name is absent, and
    // the disk is not read.
    if (CachedMatches(dir, component, &matches)) {
        const CachedEntry* best = nullptr;
        for (const CachedEntry& e : matches) {
            if (e.name == component) {
                best = &e;
                break;
            }
            // Smallest in byte order, so capitals win: "README" comes before "Readme", which comes
            // before "readme".
            if (!best || best->name > e.name) best = &e;
        }
        if (!best) return std::nullopt;
        *kind = best->kind;
        return best->name;
    }
    struct stat st {};
    std::string exact = Join(dir, component);
    // lstat, so an exactly spelled link counts as found even if it dangles; Resolve decides what
    // to do with it afterwards.
    if (::lstat(exact.c_str(), &st) == 0) return component;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* e = ::readdir(d)) {
        if (!EqualIgnoringCase(component, e->d_name)) continue;
        // On this path *kind stays unset, so Resolve runs lstat itself to learn whether the name
        // is a link.
        if (!best || *best > e->d_name) best = e->d_name;
    }
    ::closedir(d);
    return best;
}


}  // namespace

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string s) {
    for (char& c : s) c = LowerAscii(c);
    return s;
}

std::string DosPathText(int drive, const std::vector<std::string>& components) {
    std::string text;
    // Drive 0 is a:, so drive 2 gives "c:\".
    text += static_cast<char>('a' + drive);
    text += ":\\";
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i) text += '\\';
        text += LowerAscii(components[i]);
    }
    return text;
}

bool Resolve(const char* dosPath, LastLink last, ResolvedPath* out) {
    *out = ResolvedPath{};
    if (!dosPath) {
        SetLastError(EINVAL);
        return false;
    }
    DriveTable& table = Drives();
    std::string_view rest(dosPath);
    int drive = table.current;
    if (rest.size() >= 2 && rest[1] == ':') {
        char letter = LowerAscii(rest[0]);
        if (letter < 'a' || letter > 'z') {
            SetLastError(EINVAL);
            return false;
        }
        drive = letter - 'a';
        rest.remove_prefix(2);
    }
    if (drive < 0 || !table.drives[drive].mapped) {
        SetLastError(ENODEV);
        return false;
    }
    const Drive& d = table.drives[drive];

    // Lexical pass: the components below the root.
    std::vector<std::string> parts;
    // With no leading separator (for example "c:foo" or "foo"), the path starts from the drive's
    // current directory.
    if (rest.empty() || !IsSeparator(rest.front())) parts = d.cwd;
    std::size_t pos = 0;
    // Using <= lets the last segment be read; a trailing separator then gives an empty part, which
    // is skipped.
    while (pos <= rest.size()) {
        std::size_t stop = pos;
        while (stop < rest.size() && !IsSeparator(rest[stop])) ++stop;
        std::string part(rest.substr(pos, stop - pos));
        pos = stop + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // ".." at the root is dropped silently, so it never climbs above the root.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        // "..." and longer runs of dots name nothing in DOS.
        if (AllDots(part) || !UsableComponent(part)) {
            SetLastError(ENOENT);
            return false;
        }
        parts.push_back(std::move(part));
    }

    // Host pass: find each component below the root.
    std::string host = d.root;
    bool missing = false;
    // Seeds the result for a path with no components, so "c:\" reports a directory; LookUp
    // overwrites this for each component.
    std::optional<EntryKind> kind = EntryKind::kDirectory;  // the root
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::optional<std::string> name;
        // Once a component is missing, no more lookups are made and the rest are appended as
        // spelled.
        if (!missing) name = LookUp(host, parts[i], &kind);
        if (!name) {
            missing = true;
            host = Join(host, parts[i]);
            continue;
        }
        // From here on, components carry the host's spelling rather than the caller's.
        parts[i] = *name;
        std::string candidate = Join(host, *name);
        bool isLink;
        if (kind) {
            isLink = *kind == EntryKind::kLink;
        } else {
            struct stat st {};
            isLink = ::lstat(candidate.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        }
        bool lastOne = i + 1 == parts.size();
        // kNoFollow affects only the last component; a link in the middle of a path is always
        // followed.
        if (!isLink || (lastOne && last == LastLink::kNoFollow)) {
            host = std::move(candidate);
            continue;
        }
        char* real = ::realpath(candidate.c_str(), nullptr);
        if (!real) {
            // A dangling link could make a file appear wherever it points.
            SetLastError(EACCES);
            return false;
        }
        host = real;
        std::free(real);
        // The kind is unknown after a link; if this was the last component, the result's kind
        // stays unknown.
        kind.reset();  // what the link leads to
        // The realpath result is canonical, so this check sees where the link really leads.
        if (!IsWithin(host, d.root)) {
            SetLastError(EACCES);
            return false;
        }
    }
    out->drive = drive;
    out->components = std::move(parts);
    out->host = std::move(host);
    // The host path is built even when the path is missing, so the caller can create what it
    // names.
    out->exists = !missing;
    if (!missing) out->kind = kind;
    return true;
}

}  // namespace dosfs

std::string DosToHostPath(const char* path) {
    dosfs::ResolvedPath resolved;
    if (!dosfs::Resolve(path, dosfs::LastLink::kFollow, &resolved)) return {};
    return resolved.host;
}

std::string HostToDosPath(const char* hostPath) {
    // Only absolute host paths are taken.
    if (!hostPath || hostPath[0] != '/') return {};
    // Canonical form of the longest existing prefix, the rest appended as is.
    std::string path(hostPath);
    std::string tail;
    std::string real;
    // Trailing components are moved into tail until realpath succeeds. For example, with
    // "/home/u/new/f" and no "new", realpath runs on "/home/u" and tail becomes "/new/f".
    for (;;) {
        if (char* r = ::realpath(path.c_str(), nullptr)) {
            real = r;
            std::free(r);
            break;
        }
        std::size_t slash = path.rfind('/');
        if (slash == std::string::npos) return {};
        tail = path.substr(slash) + tail;
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
    // Clearing "/" keeps a root prefix from producing "//new".
    if (real == "/") real.clear();
    real += tail;
    if (real.empty()) real.push_back('/');

    const dosfs::DriveTable& table = dosfs::Drives();
    int best = -1;
    for (int d = 0; d < dosfs::kDriveCount; ++d) {
        const dosfs::Drive& drive = table.drives[d];
        if (!drive.mapped || !dosfs::IsWithin(real, drive.root)) continue;
        // The longest root wins. With c: at /home/u and z: at /, a file under /home/u maps to c:.
        if (best < 0 || drive.root.size() > table.drives[best].root.size()) best = d;
    }
    if (best < 0) return {};
    std::string result = {static_cast<char>('a' + best), ':', '\\'};
    std::string_view below(real);
    // For a root other than "/", the remainder starts with '/', which gives an empty first part
    // that the loop skips.
    below.remove_prefix(table.drives[best].root == "/" ? 1 : table.drives[best].root.size());
    bool first = true;
    std::size_t pos = 0;
    while (pos < below.size()) {
        std::size_t slash = below.find('/', pos);
        if (slash == std::string_view::npos) slash = below.size();
        std::string_view part = below.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty() || part == ".") continue;
        // realpath has already removed ".." from the existing prefix, so it can only appear here
        // in the tail.
        if (part == "..") return {};  // only in a tail that does not exist: refuse
        if (!first) result += '\\';
        // Parts keep their host case, unlike DosPathText, which lower-cases them.
        result += part;
        first = false;
    }
    return result;
}
