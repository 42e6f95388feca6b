// What the DOS view has learnt about host directories, kept for the length
// of a run.  Internal to the DOS layer.
//
// Looking a DOS name up means finding its host spelling, ignoring case: a
// name that is not there costs a scan of the whole directory.  An extraction
// looks up every member's directories and name, so within a run (between BeginKeepingListings and
// EndKeepingListings) each directory is read once and its listing
// kept: names, their spelling and what kind of entry each is.  The layer's
// own calls that create or remove entries keep the listings true; anything
// else that changes a directory behind them forgets them all.  Outside a run
// nothing is kept and every lookup asks the host.
#pragma once

#include <string>
#include <vector>

namespace dosfs {

enum class EntryKind : unsigned char { kFile, kDirectory, kLink, kOther };

struct CachedEntry {
    std::string name;  // host spelling
    EntryKind kind;
};

// Listings are kept from the first Begin to the matching End (they nest;
// KeepDirectoryListings in dos.h pairs them).
void BeginKeepingListings();
void EndKeepingListings();

// The entries of host directory dir whose names match name ignoring ASCII
// case.  False when no listing is kept (outside a run, or dir cannot be
// read): the caller then asks the host itself.
bool CachedMatches(const std::string& dir, const std::string& name, std::vector<CachedEntry>* matches);

// The layer created or removed the entry at host path `path`.  A directory
// it created starts with an empty listing.
void NoteCreated(const std::string& path, EntryKind kind);
void NoteRemoved(const std::string& path);
// Something changed directories in ways the listings cannot follow.
void ForgetDirectories();

}  // namespace dosfs
