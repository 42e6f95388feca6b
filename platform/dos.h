// The DOS view of the host file system.
//
// Drive letters map to host directories (BRINDLEMOOR_DRIVES, else [Drives] of
// system.ini, else c: = home and z: = /; syntax in drive_map.h).  Paths use
// '\' (or '/') and may carry a drive prefix; components match host names
// case-insensitively, an exact spelling first; ".." never climbs above a
// drive's root, and nothing outside the mapped roots is reachable, symbolic
// links included (a link leading outside its drive refuses the path).
// At start the current drive and directory are the host's working directory
// on the drive with the longest root holding it; outside every drive, the
// root of c: (or of the first drive when there is no c:).  The host
// process's own working directory is never changed.
// Drive numbers: 0 = a: in the *Drive0 calls, 1 = a: in the *Drive1 calls,
// as the callers of the original services counted them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"

// File attributes as a directory search reports them.
inline constexpr unsigned kAttrNormal = 0x00;
inline constexpr unsigned kAttrReadOnly = 0x01;
inline constexpr unsigned kAttrHidden = 0x02;
inline constexpr unsigned kAttrSystem = 0x04;
inline constexpr unsigned kAttrDirectory = 0x10;

// Current drive, 0 = a:.
int DosGetDrive0();
// Makes the drive current when it is mapped; returns the number of drives
// (the highest mapped drive number, a: = 1), as selecting a drive reports.
int DosSetDrive0(int drive);
// True when the drive (0 = a:) is mapped.
bool DosDriveMapped(int drive0);
// Current directory of the current drive, "c:\dir\sub" form ("c:\" at the
// root), lower case.
std::string DosGetCwd();
// Current directory of the given drive (1 = a:, 0 = current) without the
// drive prefix and without the leading '\': "dir\sub", or "" at the root.
// "" too for an unmapped drive (DosDriveMapped tells them apart).
std::string DosGetDriveCwd(int drive1);
// Changes the current directory of the drive the path names (not the
// current drive), as DOS does.
int DosChDir(const char* path);   // 0 on success, -1 on failure
// Creates one directory; its parent must exist.
int DosMkDir(const char* path);   // 0 on success, -1 on failure
// Removes an empty directory; a drive's root and a directory that is the
// current directory of some drive are refused.
int DosRmDir(const char* path);   // 0 on success, -1 on failure
// Deletes a file; directories and read-only files are refused.  A symbolic
// link is deleted itself, never what it points to.
int DosUnlink(const char* path);  // 0 on success, -1 on failure
// The errno-style number of the last failure of any call here.
int DosLastError();

// Existence and size of a file (not a directory).
bool DosFileExists(const char* path);
// Size of an existing file, or -1.
long DosFileSize(const char* path);

// Free space of a drive (1 = a:, 0 = current) in bytes, the host's whole
// figure.  A free= cap of the drive map limits it, and the cap shrinks by
// what the program writes to the drive (less what it deletes or replaces).
int DosGetFreeBytes(int drive1, std::uint64_t* bytes);  // 0 on success
// The same as clusters, sector size and sectors per cluster, as the old
// service reports them: the product of the three never exceeds 32 bits (it
// is capped just below 4 GB).  Sectors are 512 bytes, one per cluster.
struct DiskFree {
    DWORD availableClusters;
    DWORD totalClusters;
    DWORD bytesPerSector;
    DWORD sectorsPerCluster;
};
int DosGetDiskFree(int drive1, DiskFree* out);  // 0 on success

// Directory search.  The pattern is a DOS path whose last component may hold
// '*' and '?' (DosWildcardMatch).  Entries whose attributes carry hidden,
// system or directory bits are reported only when those bits are asked for.
// Host names starting with '.' are hidden; a file without write permission
// is read-only.  Entries come in name order; a subdirectory (not a drive's
// root) also has its "." and ".." entries.  A search that is not run to its
// end may be left without DosFindClose (older searches are then dropped).
// DOS wildcard test of one name: name and extension (after the last '.')
// are matched separately; '?' matches one character or none at the end of
// its part, '*' the rest of its part; case is ignored.  "*.*" matches every
// name, "*" and "*." only names without an extension.
bool DosWildcardMatch(const char* pattern, const char* name);

struct FindData {
    unsigned attributes;
    WORD time;
    WORD date;
    DWORD size;
    char name[260];  // as found on the host, lower-cased
    void* state;     // the search's number, kept by the platform; not a pointer
};
int DosFindFirst(const char* pattern, unsigned attributes, FindData* out);  // 0 = found
int DosFindNext(FindData* data);                                            // 0 = found
void DosFindClose(FindData* data);

// Modification time of an open file, as DOS date and time words (local time).
int DosSetFileTime(HFILE file, WORD date, WORD time);  // 0 on success
int DosGetFileTime(HFILE file, WORD* date, WORD* time);

// Today's date.
struct DosDate {
    int year;   // e.g. 1994
    int month;  // 1..12
    int day;    // 1..31
};
DosDate DosGetDate();

// The longest path the program holds, in characters (a path field is
// kPathText bytes with its terminating NUL).  DOS knew no longer path than
// 127 characters; deep host directories need more.  A longer path is refused
// whole, never cut: cut short, it would name some other directory or file.
inline constexpr std::size_t kMaxPathLength = 259;
inline constexpr std::size_t kPathText = kMaxPathLength + 1;
// The message that refuses such a path.
std::string PathTooLongText(const std::string& path);

// Translation of a DOS path to a host path; empty when the path leads
// outside the mapped drives or names an unmapped drive.  For a path whose
// last components do not exist yet, they are appended as spelled.
std::string DosToHostPath(const char* path);
// The other way: the DOS path ("c:\dir\name", host spelling kept) of an
// absolute host path, on the drive whose root holds it most closely; empty
// when no drive holds it.
std::string HostToDosPath(const char* hostPath);
// A path as a Linux user types it: one holding '/' and no drive letter
// ("/srv/x.zip", "dl/x.zip", "./x.zip", "../out").  Other texts are DOS paths.
bool LooksLikeHostPath(const char* text);
// The DOS path of a host path, absolute or relative to the host's working
// directory, as HostToDosPath gives it; empty when no drive holds it.
std::string HostArgumentToDosPath(const char* hostPath);
// A host path that comes from outside (a file dropped on a window) as the
// program takes a name: HostArgumentToDosPath's DOS path lower-cased; the
// path unchanged when no drive holds it (opening it then fails with the
// program's own message).
std::string HostNameForProgram(const std::string& hostPath);
// Where the drive map comes from, for messages: "BRINDLEMOOR_DRIVES", or
// "[Drives] of <Windows directory>system.ini".
std::string DriveMapOrigin();
// Re-reads the drive map and resets current drive and directories (tests).
void DosResetDrives();
// Empty when the drive map is usable; else the one error that names the
// entry refused and where it came from.  The program must not run then: no
// drive is mapped.
std::string DosDriveMapError();

// For the length of a run (one extraction, from its first member to its
// last), the DOS view keeps what it reads of directories: each is scanned
// once, not once per name looked up in it.  The view's own calls keep what
// it knows true as they create and remove files and directories.  It also
// reads the local time zone once for the run's time stamps (dos_time.h).
class KeepDirectoryListings {
public:
    KeepDirectoryListings();
    ~KeepDirectoryListings();
    KeepDirectoryListings(const KeepDirectoryListings&) = delete;
    KeepDirectoryListings& operator=(const KeepDirectoryListings&) = delete;
};

// Directories shared with other running copies of the program (advisory
// host locks, released when the program ends, however it ends).
// DosShareDirectory: this copy keeps files in the directory; 0 on success.
int DosShareDirectory(const char* path);
// True when no other running copy shares the directory: this copy then holds
// it alone until DosLeaveDirectory (a directory that does not exist counts
// as free).  False, and nothing changes, when another copy shares it.
bool DosClaimDirectory(const char* path);
// Lets go of whatever this copy holds on the directory.
void DosLeaveDirectory(const char* path);
