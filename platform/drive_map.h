// The drive map: which host directory each DOS drive letter stands for, and
// the current drive and directories.  Internal to the DOS layer (dos_*.cpp,
// files.cpp); the rest of the program goes through dos.h.
//
// Map syntax (BRINDLEMOOR_DRIVES, or the values of system.ini [Drives]):
//   entries separated by ';', each  LETTER=HOSTDIR[,free=BYTES]
// e.g. "c=/home/ann;d=/mnt/usb,free=4096".  free= caps the free space the
// drive reports, so that a small disk can be simulated.  The configured map
// is complete: only the letters it names exist, and it is taken exactly or
// not at all: one entry that does not parse (or a letter named twice, or a
// system.ini that cannot be read) leaves every drive unmapped and an error
// for start-up to report.  Only with no map configured at all do the
// defaults apply: c: = the home directory, z: = the host root.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dosfs {

struct Drive {
    bool mapped = false;
    // Host directory, absolute and canonical where it exists; no final '/'
    // except for the host root itself.
    std::string root;
    // Current directory as components below root, spelled as on the host.
    std::vector<std::string> cwd;
    std::optional<std::uint64_t> freeCap;
    // Bytes this run added to the drive (written, less what it truncated or
    // deleted); a free= cap shrinks by them.
    std::int64_t spaceUsed = 0;
};

inline constexpr int kDriveCount = 26;

struct DriveTable {
    Drive drives[kDriveCount];
    int current = 2;  // 0 = a:
};

// One parsed map entry.
struct MapEntry {
    int drive;  // 0 = a:
    std::string hostDir;
    std::optional<std::uint64_t> freeCap;
};

// Parses one entry ("c=/x" or "c=/x,free=10"); nullopt when malformed.
std::optional<MapEntry> ParseMapEntry(std::string_view entry);
// Parses a whole map; empty entries (";;", a final ';') are skipped.  An
// entry that does not parse, or that names a letter given before, makes the
// result empty and is copied to *bad.
std::vector<MapEntry> ParseDriveMap(std::string_view map, std::string* bad = nullptr);

// The table, loaded on first use.
DriveTable& Drives();
// Forgets the table; the next use loads it again.
void ResetDrives();
// Why the configured map was refused (loading it first); empty when it was
// taken.  With an error no drive is mapped.
const std::string& DriveMapError();

// True when host path p equals root or lies below it (both canonical).
bool IsWithin(const std::string& p, const std::string& root);

// Counts bytes added to (negative: given back by) a drive; drive -1 is none.
void NoteSpaceUsed(int drive, std::int64_t bytes);

// The errno-style number that DosLastError reports.
void SetLastError(int error);
int LastError();

}  // namespace dosfs
