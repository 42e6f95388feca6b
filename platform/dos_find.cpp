// First/next directory search.
//
// DOS keeps a search's state in the caller's record and has no call that
// ends a search, so callers often just stop asking.  Here the matches are
// gathered when the search starts (sorted by name, so listings are stable)
// and held by the platform under a small number; FindData.state carries that
// number, never a pointer.  Only the most recent searches are kept: an older
// one that was never finished is dropped, and asking it for more then simply
// reports no further entry.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_path.h"
#include "platform/dos_time.h"
#include "platform/drive_map.h"

namespace {

struct Entry {
    std::string name;  // lower-cased
    unsigned attributes;
    WORD time;
    WORD date;
    DWORD size;
};

struct Search {
    std::vector<Entry> entries;
    std::size_t next = 0;
};

constexpr std::size_t kKeptSearches = 32;
std::map<std::uintptr_t, Search> g_searches;
std::uintptr_t g_lastId = 0;

constexpr unsigned kSpecialBits = kAttrHidden | kAttrSystem | kAttrDirectory;

// The entry as a search reports it; false for what DOS cannot show (devices,
// sockets, links leading outside the drive, names that cannot be addressed).
bool Describe(const std::string& dir, const char* name, const std::string& root, bool isParentLink, Entry* out) {
    std::string path = dir;
    if (path != "/") path += '/';
    path += name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) return false;
        bool inside = dosfs::IsWithin(real, root);
        std::free(real);
        if (!inside || ::stat(path.c_str(), &st) != 0) return false;
    }
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return false;
    if (!isParentLink && (std::strpbrk(name, "\\:*?") || std::strlen(name) >= sizeof(FindData::name)))
        return false;
    for (const char* c = name; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x20) return false;
    out->name = dosfs::LowerAscii(name);
    out->attributes = kAttrNormal;
    if (S_ISDIR(st.st_mode)) out->attributes |= kAttrDirectory;
    if (!isParentLink && name[0] == '.') out->attributes |= kAttrHidden;
    if ((st.st_mode & 0222) == 0) out->attributes |= kAttrReadOnly;
    dosfs::HostTimeToDos(st.st_mtime, &out->date, &out->time);
    out->size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<DWORD>(st.st_size);
    return true;
}

void Fill(const Entry& e, FindData* out) {
    out->attributes = e.attributes;
    out->time = e.time;
    out->date = e.date;
    out->size = e.size;
    std::memcpy(out->name, e.name.c_str(), e.name.size() + 1);
}

void Forget(FindData* data) {
    g_searches.erase(reinterpret_cast<std::uintptr_t>(data->state));
    data->state = nullptr;
}

}  // namespace

int DosFindFirst(const char* pattern, unsigned attributes, FindData* out) {
    out->state = nullptr;
    if (!pattern) {
        dosfs::SetLastError(EINVAL);
        return -1;
    }
    // Directory part (with its drive) and the name pattern after it.
    std::string text(pattern);
    std::size_t cut = text.find_last_of("\\/");
    if (cut == std::string::npos && text.size() >= 2 && text[1] == ':') cut = 1;
    std::string dirPart = cut == std::string::npos ? "" : text.substr(0, cut + 1);
    std::string namePattern = cut == std::string::npos ? text : text.substr(cut + 1);
    if (dirPart.empty()) dirPart.push_back('.');

    dosfs::ResolvedPath dir;
    if (!dosfs::Resolve(dirPart.c_str(), dosfs::LastLink::kFollow, &dir)) return -1;
    struct stat st {};
    if (namePattern.empty() || !dir.exists || ::stat(dir.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        dosfs::SetLastError(ENOENT);
        return -1;
    }
    DIR* d = ::opendir(dir.host.c_str());
    if (!d) {
        dosfs::SetLastError(errno);
        return -1;
    }
    const std::string& root = dosfs::Drives().drives[dir.drive].root;
    bool atRoot = dir.components.empty();
    Search search;
    while (const dirent* e = ::readdir(d)) {
        bool dotEntry = std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0;
        // A drive's root has no "." and ".." entries.
        if (dotEntry && atRoot) continue;
        if (!DosWildcardMatch(namePattern.c_str(), e->d_name)) continue;
        Entry entry;
        if (!Describe(dir.host, e->d_name, root, dotEntry, &entry)) continue;
        if ((entry.attributes & kSpecialBits & ~attributes) != 0) continue;
        search.entries.push_back(std::move(entry));
    }
    ::closedir(d);
    std::sort(search.entries.begin(), search.entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    if (search.entries.empty()) {
        dosfs::SetLastError(ENOENT);
        return -1;
    }
    Fill(search.entries[0], out);
    search.next = 1;
    if (search.entries.size() == 1) return 0;  // nothing more to keep
    while (g_searches.size() >= kKeptSearches) g_searches.erase(g_searches.begin());
    g_searches[++g_lastId] = std::move(search);
    out->state = reinterpret_cast<void*>(g_lastId);
    return 0;
}

int DosFindNext(FindData* data) {
    auto it = g_searches.find(reinterpret_cast<std::uintptr_t>(data->state));
    if (!data->state || it == g_searches.end()) {
        data->state = nullptr;
        dosfs::SetLastError(ENOENT);
        return -1;
    }
    Search& search = it->second;
    Fill(search.entries[search.next++], data);
    if (search.next == search.entries.size()) Forget(data);
    return 0;
}

void DosFindClose(FindData* data) {
    if (data && data->state) Forget(data);
}
