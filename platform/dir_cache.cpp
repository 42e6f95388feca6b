/*
 * Keeps host directory listings in memory while at least one KeepDirectoryListings scope is open,
 * so that repeated case-insensitive name lookups read each directory only once. CachedMatches
 * reads a directory on its first use and answers from a map keyed by lower-cased name. NoteCreated
 * and NoteRemoved patch the kept listings when entries are created or removed through them, and
 * the listings are dropped when the outermost scope closes or ForgetDirectories is called. While
 * no scope is open, every entry point returns false or does nothing.
 */
#include "platform/dir_cache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <map>
#include <memory>

#include "platform/dos.h"
#include "platform/dos_path.h"
#include "platform/dos_time.h"

namespace dosfs {
namespace {

// One directory: its entries by lower-cased name (several host names may
// differ only in case).
using Listing = std::map<std::string, std::vector<CachedEntry>>;

// `scopes` counts nested open scopes. Listings are keyed by the host directory string exactly as
// given, so "/a" and "/a/" are separate keys.
struct Cache {
    int scopes = 0;
    std::map<std::string, std::unique_ptr<Listing>> listings;  // by host directory
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

EntryKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::kFile;
    if (S_ISDIR(mode)) return EntryKind::kDirectory;
    if (S_ISLNK(mode)) return EntryKind::kLink;
    return EntryKind::kOther;
}

std::unique_ptr<Listing> ReadListing(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return nullptr;
    auto listing = std::make_unique<Listing>();
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        EntryKind kind;
        // d_type saves a stat per entry. The DT_UNKNOWN fallback uses lstat, so a symbolic link is
        // recorded as kLink and is not followed.
        switch (e->d_type) {
            case DT_REG: kind = EntryKind::kFile; break;
            case DT_DIR: kind = EntryKind::kDirectory; break;
            case DT_LNK: kind = EntryKind::kLink; break;
            case DT_UNKNOWN: {
                // Some file systems do not say: ask.
                struct stat st {};
                // The root is joined without a doubled slash: "/" plus "x" gives "/x".
                const std::string path = dir == "/" ? "/" + name : dir + "/" + name;
                kind = ::lstat(path.c_str(), &st) == 0 ? KindOf(st.st_mode) : EntryKind::kOther;
                break;
            }
            default: kind = EntryKind::kOther; break;
        }
        (*listing)[LowerAscii(name)].push_back({name, kind});
    }
    ::closedir(d);
    return listing;
}

// The kept listing of the directory holding host path `path` ("/a/b": the
// listing of "/a"), and the path's last name; null when no run keeps
// listings or that directory's is not kept.
Listing* ParentListing(const std::string& path, std::string* name) {
    Cache& cache = TheCache();
    const auto slash = path.rfind('/');
    // A path without a slash, or one ending in a slash, has no last name. For example, "/a/b"
    // gives the name "b" and the key "/a", and "/b" gives the key "/".
    if (cache.scopes == 0 || slash == std::string::npos || slash + 1 == path.size()) return nullptr;
    *name = path.substr(slash + 1);
    const auto it = cache.listings.find(slash == 0 ? "/" : path.substr(0, slash));
    return it == cache.listings.end() ? nullptr : it->second.get();
}

}  // namespace

void BeginKeepingListings() { ++TheCache().scopes; }

void EndKeepingListings() {
    // Only the end of the outermost scope clears the listings, so nested scopes share one cache.
    if (--TheCache().scopes == 0) TheCache().listings.clear();
}

}  // namespace dosfs

// The zone is entered after the listings are kept, and the destructor leaves them in the reverse
// order.
KeepDirectoryListings::KeepDirectoryListings() {
    dosfs::BeginKeepingListings();
    dosfs::BeginKeepingZone();
}
KeepDirectoryListings::~KeepDirectoryListings() {
    dosfs::EndKeepingZone();
    dosfs::EndKeepingListings();
}

namespace dosfs {

// Returns false when no scope is open or the directory cannot be opened. It returns true with
// empty matches when the name is absent. Several matches mean several host names that differ only
// in case.
bool CachedMatches(const std::string& dir, const std::string& name, std::vector<CachedEntry>* matches) {
    Cache& cache = TheCache();
    if (cache.scopes == 0) return false;
    auto it = cache.listings.find(dir);
    if (it == cache.listings.end()) {
        std::unique_ptr<Listing> listing = ReadListing(dir);
        if (!listing) return false;
        it = cache.listings.emplace(dir, std::move(listing)).first;
    }
    const auto found = it->second->find(LowerAscii(name));
    if (found == it->second->end()) {
        matches->clear();
    } else {
        *matches = found->second;
    }
    return true;
}

// Only a listing that is already kept is updated; it is never read here. An entry with the exact
// same name has its kind replaced, so a duplicate is never added.
void NoteCreated(const std::string& path, EntryKind kind) {
    Cache& cache = TheCache();
    if (cache.scopes == 0) return;
    std::string name;
    if (Listing* listing = ParentListing(path, &name)) {
        auto& entries = (*listing)[LowerAscii(name)];
        bool known = false;
        for (CachedEntry& e : entries) {
            if (e.name != name) continue;
            e.kind = kind;
            known = true;
        }
        if (!known) entries.push_back({name, kind});
    }
    // A directory just created is known to be empty, so it gets an empty listing that replaces any
    // kept one at that path.
    if (kind == EntryKind::kDirectory) cache.listings[path] = std::make_unique<Listing>();
}

void NoteRemoved(const std::string& path) {
    Cache& cache = TheCache();
    if (cache.scopes == 0) return;
    std::string name;
    // Only the exact host name is removed. The lower-cased key goes once no case variant is left.
    if (Listing* listing = ParentListing(path, &name)) {
        const auto found = listing->find(LowerAscii(name));
        if (found != listing->end()) {
            std::erase_if(found->second, [&](const CachedEntry& e) { return e.name == name; });
            if (found->second.empty()) listing->erase(found);
        }
    }
    // The directory itself and everything below it, if it was one.
    std::erase_if(cache.listings, [&](const auto& listing) {
        const std::string& key = listing.first;
        return key == path || (key.size() > path.size() && key.compare(0, path.size(), path) == 0 &&
                               key[path.size()] == '/');
    });
}

// The scope count is left unchanged, so keeping continues and each directory is read again on its
// next use.
void ForgetDirectories() { TheCache().listings.clear(); }

}  // namespace dosfs
