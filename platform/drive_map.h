// The drive map: which host directory each DOS drive letter stands for, and
// the current drive and directories.  Internal to the DOS layer (dos_*.cpp,
// files.cpp); the rest of the program goes through dos.h.
//
// Map syntax (BRINDLEMOOR_DRIVES, or the values of system.ini [Drives]):
//   entries separated by ';', each  LETTER=HOSTDIR[,free=BYTES]
// e.g. "c=/home/ann;d=/mnt/usb,free=4096".  free= caps the free space the
// drive reports, so that a small disk can be simulated.  The configured map
// is complete: only the letters it names exist.  With no usable entry at all
// the defaults apply: c: = the home directory, z: = the host root.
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
// Parses a whole map; malformed entries are skipped.
std::vector<MapEntry> ParseDriveMap(std::string_view map);

// The table, loaded on first use.
DriveTable& Drives();
// Forgets the table; the next use loads it again.
void ResetDrives();

// True when host path p equals root or lies below it (both canonical).
bool IsWithin(const std::string& p, const std::string& root);

// The errno-style number that DosLastError reports.
void SetLastError(int error);
int LastError();

}  // namespace dosfs
