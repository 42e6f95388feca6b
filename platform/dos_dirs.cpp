// Drives, current directories, and the calls that make and remove
// directories and files.  The host process's own working directory is never
// changed: every DOS path is resolved against the drive table instead.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/dos_path.h"
#include "platform/drive_map.h"

using dosfs::Drives;
using dosfs::LastLink;
using dosfs::ResolvedPath;
using dosfs::SetLastError;

namespace {

// Records the error for DosLastError and returns -1, the failure value of the int-returning calls.
int Fail(int error) {
    SetLastError(error);
    return -1;
}

// Resolves links, "." and ".." through realpath; a path that does not exist or cannot be resolved
// gives an empty string.
std::string Canonical(const std::string& path) {
    std::string result;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        result = real;
        std::free(real);
    }
    return result;
}

// True when host directory dir is the current directory of some drive: DOS
// refuses to remove a directory that is in use that way.
bool IsSomeCurrentDirectory(const std::string& dir) {
    std::string target = Canonical(dir);
    // A directory that cannot be resolved is treated as no drive's current directory.
    if (target.empty()) return false;
    for (int d = 0; d < dosfs::kDriveCount; ++d) {
        if (!Drives().drives[d].mapped) continue;
        // "x:." names drive x's current directory: for d = 2 this is "c:.", which DosToHostPath
        // turns into that directory's host path.
        std::string cwd = {static_cast<char>('a' + d), ':', '.'};
        std::string host = DosToHostPath(cwd.c_str());
        if (!host.empty() && Canonical(host) == target) return true;
    }
    return false;
}

}  // namespace

int DosGetDrive0() { return Drives().current; }

int DosSetDrive0(int drive) {
    dosfs::DriveTable& table = Drives();
    // An unmapped or out-of-range drive leaves the current drive unchanged, but the drive count is
    // still reported.
    if (drive >= 0 && drive < dosfs::kDriveCount && table.drives[drive].mapped) table.current = drive;
    int count = 0;
    // The count is the highest mapped drive number counting a: as 1: with c: and z: mapped it is
    // 26.
    for (int d = 0; d < dosfs::kDriveCount; ++d)
        if (table.drives[d].mapped) count = d + 1;
    return count;
}

bool DosDriveMapped(int drive0) {
    return drive0 >= 0 && drive0 < dosfs::kDriveCount && Drives().drives[drive0].mapped;
}

std::string DosGetCwd() {
    const dosfs::DriveTable& table = Drives();
    // No current drive means no drive is mapped.
    if (table.current < 0) return {};
    return dosfs::DosPathText(table.current, table.drives[table.current].cwd);
}

std::string DosGetDriveCwd(int drive1) {
    const dosfs::DriveTable& table = Drives();
    int drive = drive1 == 0 ? table.current : drive1 - 1;
    if (drive < 0 || drive >= dosfs::kDriveCount || !table.drives[drive].mapped) {
        SetLastError(ENODEV);
        return {};
    }
    // Drops the "x:\" prefix, so the root gives "".
    return dosfs::DosPathText(drive, table.drives[drive].cwd).substr(3);
}

int DosChDir(const char* path) {
    ResolvedPath r;
    // A path that does not resolve returns -1 without calling Fail here.
    if (!dosfs::Resolve(path, LastLink::kFollow, &r)) return -1;
    if (!r.exists) return Fail(ENOENT);
    // When the resolved entry is not a directory, stat, which follows links, decides whether it
    // leads to one.
    if (r.kind != dosfs::EntryKind::kDirectory) {
        struct stat st {};
        if (::stat(r.host.c_str(), &st) != 0) return Fail(ENOENT);
        if (!S_ISDIR(st.st_mode)) return Fail(ENOTDIR);
    }
    // The directory becomes current on the drive the path names, which need not be the current
    // drive.
    Drives().drives[r.drive].cwd = std::move(r.components);
    return 0;
}

int DosMkDir(const char* path) {
    ResolvedPath r;
    // Not following a final link makes a link already of that name count as existing, so it is
    // refused with EEXIST.
    if (!dosfs::Resolve(path, LastLink::kNoFollow, &r)) return -1;
    // No components means a drive's root, which always exists.
    if (r.components.empty() || r.exists) return Fail(EEXIST);
    if (::mkdir(r.host.c_str(), 0777) != 0) return Fail(errno);
    // Keeps the directory listings held during a run in step with the new directory.
    dosfs::NoteCreated(r.host, dosfs::EntryKind::kDirectory);
    return 0;
}

int DosRmDir(const char* path) {
    ResolvedPath r;
    if (!dosfs::Resolve(path, LastLink::kNoFollow, &r)) return -1;
    if (!r.exists) return Fail(ENOENT);
    if (r.components.empty()) return Fail(EACCES);  // a drive's root
    struct stat st {};
    // lstat does not follow links, so a link to a directory is refused with ENOTDIR rather than
    // removing the target.
    if (::lstat(r.host.c_str(), &st) != 0) return Fail(errno);
    if (!S_ISDIR(st.st_mode)) return Fail(ENOTDIR);
    if (IsSomeCurrentDirectory(r.host)) return Fail(EBUSY);
    if (::rmdir(r.host.c_str()) != 0) return Fail(errno);
    dosfs::NoteRemoved(r.host);
    return 0;
}

int dosfs::UnlinkResolved(const ResolvedPath& r) {
    if (!r.exists) return Fail(ENOENT);
    struct stat st {};
    if (::lstat(r.host.c_str(), &st) != 0) return Fail(errno);
    // Directories, and files without write permission (the read-only
    // attribute), are not deleted.
    if (S_ISDIR(st.st_mode)) return Fail(EACCES);
    // A link is deleted whatever its own mode bits; a regular file with no write bit at all counts
    // as read-only.
    if (!S_ISLNK(st.st_mode) && (st.st_mode & 0222) == 0) return Fail(EACCES);
    if (::unlink(r.host.c_str()) != 0) return Fail(errno);
    dosfs::NoteRemoved(r.host);
    // Only a regular file's size goes back to the drive's free= allowance, as a negative amount of
    // space used.
    if (S_ISREG(st.st_mode)) NoteSpaceUsed(r.drive, -st.st_size);
    return 0;
}

int DosUnlink(const char* path) {
    ResolvedPath r;
    if (!dosfs::Resolve(path, LastLink::kNoFollow, &r)) return -1;
    return dosfs::UnlinkResolved(r);
}

int DosLastError() { return dosfs::LastError(); }

void DosResetDrives() { dosfs::ResetDrives(); }

std::string DosDriveMapError() { return dosfs::DriveMapError(); }
