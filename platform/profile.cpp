// INI profile calls.  A file is read once and kept until it changes on disk
// (another program may edit it); a write goes to a temporary file in the
// same directory that then replaces the original, so a failed write never
// leaves a half-written profile behind.
#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/desktop_associations.h"
#include "platform/dir_cache.h"
#include "platform/dos.h"
#include "platform/host_file.h"
#include "platform/ini_document.h"

namespace {

constexpr std::string_view kExtensionsSection = "Extensions";

// A name without drive or directory lives in the Windows directory; any
// other name is a DOS path.  Empty when the DOS path leads nowhere.
std::string ProfileHostPath(const char* file) {
    if (!file || !*file) return {};
    if (!std::strpbrk(file, "\\/:")) return WindowsDirectory() + file;
    return DosToHostPath(file);
}

// Each profile is read and parsed once and kept while the file stays the
// same (same inode, size and modification time), so a program that asks for
// twenty keys reads a large file once, not twenty times, and still sees an
// edit made by another program.  File times are coarse (a few milliseconds):
// a file modified just before it was read could be modified again with the
// same time, so such a copy is not trusted and the file is read again.
struct CachedProfile {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    struct timespec modified {};
    bool settled = false;  // modified well before it was read
    IniDocument doc;
};

// How long before a read a modification must lie for the copy to be kept.
constexpr long kSettleNanoseconds = 100L * 1000 * 1000;

bool LongBefore(const struct timespec& modified, const struct timespec& now) {
    const long long gap = (static_cast<long long>(now.tv_sec) - modified.tv_sec) * 1000000000LL +
                          (now.tv_nsec - modified.tv_nsec);
    return gap > kSettleNanoseconds;
}
std::map<std::string, CachedProfile> g_profiles;

bool SameFile(const CachedProfile& c, const struct stat& st) {
    return c.device == st.st_dev && c.inode == st.st_ino && c.size == st.st_size &&
           c.modified.tv_sec == st.st_mtim.tv_sec && c.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// The profile at a host path; empty for a file that is missing or not a
// plain file, and for an empty path (a DOS path that leads nowhere).
const IniDocument& LoadProfile(const std::string& path) {
    static const IniDocument kEmpty;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        g_profiles.erase(path);
        return kEmpty;
    }
    auto it = g_profiles.find(path);
    if (it != g_profiles.end() && it->second.settled && SameFile(it->second, st)) return it->second.doc;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    auto text = ReadHostFile(path);
    CachedProfile& c = g_profiles[path];
    c.device = st.st_dev;
    c.inode = st.st_ino;
    c.size = st.st_size;
    c.modified = st.st_mtim;
    c.settled = LongBefore(st.st_mtim, now);
    c.doc = IniDocument::Parse(text ? *text : std::string_view{});
    // A file that changed while it was read is read again next time.
    if (!text || static_cast<off_t>(text->size()) != st.st_size) c.size = -1;
    return c.doc;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

mode_t NewFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Replaces the file's content through a temporary file and a rename.  A
// profile that is a symbolic link keeps being one: its target is replaced.
bool ReplaceFile(std::string path, std::string_view text) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    // A profile without write permission is read-only: it is not replaced.
    if (exists && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)) return false;
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = dir + (dir == "/" ? "" : "/") + "." + base + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text);
    ok = (::close(fd) == 0) && ok;
    // The INI file may lie on a drive whose listings a run keeps.
    dosfs::ForgetDirectories();
    if (ok && ::rename(name.data(), path.c_str()) == 0) return true;
    ::unlink(name.data());
    return false;
}

// Copies text into buffer (size > 0), cut to size - 1 characters.
int CopyOut(std::string_view text, char* buffer, int size) {
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// The enumeration forms: names one after another, each ended by a NUL, and
// one more NUL at the end.  When they do not fit, the list is cut with its
// two final NULs in place and size - 2 is returned.
int CopyOutList(const std::vector<std::string>& names, char* buffer, int size) {
    std::string all;
    for (const std::string& name : names) {
        all += name;
        all += '\0';
    }
    if (all.size() + 1 <= static_cast<std::size_t>(size)) {
        std::memcpy(buffer, all.data(), all.size());
        buffer[all.size()] = '\0';
        return static_cast<int>(all.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, all.data(), static_cast<std::size_t>(size - 2));
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Names and values that would change the file's structure are refused, so
// that text from outside can never add sections or keys of its own.
bool UsableSection(std::string_view s) {
    s = TrimBlanks(s);
    return !s.empty() && !HasLineBreak(s) && s.find(']') == std::string_view::npos;
}

bool UsableKey(std::string_view k) {
    k = TrimBlanks(k);
    return !k.empty() && !HasLineBreak(k) && k.find('=') == std::string_view::npos && k.front() != ';' &&
           k.front() != '[';
}

// The integer reading of a value: blanks, an optional sign, then decimal
// digits up to the first other character.  No digits at all reads as 0.
// Arithmetic wraps like the 32-bit original rather than overflowing.
UINT LeadingInteger(std::string_view v) {
    v = TrimBlanks(v);
    bool negative = false;
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    UINT n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') break;
        n = n * 10u + static_cast<UINT>(c - '0');
    }
    return negative ? 0u - n : n;
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* file) {
    if (!buffer || size <= 0) return 0;
    const IniDocument& doc = LoadProfile(ProfileHostPath(file));
    if (!section) return CopyOutList(doc.Sections(), buffer, size);
    if (!key) return CopyOutList(doc.Keys(section), buffer, size);
    if (auto value = doc.Get(section, key)) return CopyOut(*value, buffer, size);
    return CopyOut(defaultValue ? defaultValue : "", buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
    if (!section || !key) return static_cast<UINT>(defaultValue);
    std::string path = ProfileHostPath(file);
    if (path.empty()) return static_cast<UINT>(defaultValue);
    auto value = LoadProfile(path).Get(section, key);
    // A key with an empty value counts as missing; any other value that does
    // not begin with a number reads as 0.
    if (!value || value->empty()) return static_cast<UINT>(defaultValue);
    return LeadingInteger(*value);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    if (!section) return TRUE;  // "flush the cache": there is no cache
    if (!UsableSection(section)) return FALSE;
    if (key && !UsableKey(key)) return FALSE;
    if (key && value && HasLineBreak(value)) return FALSE;
    std::string path = ProfileHostPath(file);
    if (path.empty()) return FALSE;
    g_profiles.erase(path);  // written below: read afresh next time
    auto before = ReadHostFile(path);
    IniDocument doc = IniDocument::Parse(before ? *before : std::string_view{});
    if (!key)
        doc.DeleteSection(section);
    else if (!value)
        doc.DeleteKey(section, key);
    else
        doc.Set(section, key, value);
    std::string after = doc.Text();
    if (before ? after == *before : after.empty()) return TRUE;
    return ReplaceFile(path, after) ? TRUE : FALSE;
}

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size) {
    // win.ini's [Extensions] is the program's view of file associations; an
    // extension it does not name takes the desktop's default application,
    // so a member opens where the user's file manager would open it.
    if (section && key && buffer && size > 0 && EqualsIgnoreCase(section, kExtensionsSection)) {
        if (auto value = LoadProfile(ProfileHostPath("win.ini")).Get(section, key)) return CopyOut(*value, buffer, size);
        const std::string desktop = DesktopAssociation(key);
        return CopyOut(desktop.empty() ? (defaultValue ? defaultValue : "") : desktop, buffer, size);
    }
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, "win.ini");
}

UINT GetProfileInt(const char* section, const char* key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, "win.ini");
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
    return WritePrivateProfileString(section, key, value, "win.ini");
}
