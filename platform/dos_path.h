// Resolution of DOS paths to host paths.  Internal to the DOS layer; the
// rest of the program uses DosToHostPath (dos.h).
//
// A DOS path is taken apart lexically first: an optional drive ("c:"), then
// components separated by '\' (or '/').  A path starting with a separator
// starts at the drive's root, any other at the drive's current directory;
// "." is skipped and ".." drops the previous component but never climbs
// above the root.  The components are then looked up on the host one by one
// below the drive's root: an exact match first, else the first name (in byte
// order) that matches ignoring ASCII case.  A symbolic link is followed only
// when its target lies inside the drive's root; any other link, a dangling
// one included, refuses the whole path.  The first component that does not
// exist, and everything after it, is taken as spelled: what the program
// creates gets the name it was given, capitals and all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dir_cache.h"

namespace dosfs {

enum class LastLink {
    kFollow,    // the path names what a link at its end points to
    kNoFollow,  // the path names the link itself (delete, remove)
};

struct ResolvedPath {
    int drive = -1;                       // 0 = a:
    std::vector<std::string> components;  // below the root, host spelling
    std::string host;                     // host path
    bool exists = false;                  // every component was found
    // What the path names, when the run's directory listings tell (see
    // dir_cache.h); unknown otherwise, and for a link that was followed.
    std::optional<EntryKind> kind;
};

// False (and the DOS error number set) when the path is malformed, names an
// unmapped drive or leads outside the drive's root.
bool Resolve(const char* dosPath, LastLink last, ResolvedPath* out);

// Deletes the file a path resolved with LastLink::kNoFollow names; 0 or -1.
int UnlinkResolved(const ResolvedPath& r);

// "c:\dir\sub" (lower-cased) for a drive and components below its root.
std::string DosPathText(int drive, const std::vector<std::string>& components);

char LowerAscii(char c);
std::string LowerAscii(std::string s);

}  // namespace dosfs
