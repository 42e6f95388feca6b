// Facts about files and drives: existence, size, free space, time stamps.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos.h"
#include "platform/dos_path.h"
#include "platform/dos_time.h"
#include "platform/drive_map.h"
#include "platform/file_handles.h"

namespace {

// Resolves the path with a final link followed. A missing path gives ENOENT, and anything that is
// not a regular file, a directory included, gives EISDIR. When Resolve itself fails, its error
// stands.
bool StatFile(const char* path, struct stat* st) {
    dosfs::ResolvedPath r;
    if (!dosfs::Resolve(path, dosfs::LastLink::kFollow, &r)) return false;
    if (!r.exists || ::stat(r.host.c_str(), st) != 0) {
        dosfs::SetLastError(ENOENT);
        return false;
    }
    if (!S_ISREG(st->st_mode)) {
        dosfs::SetLastError(EISDIR);
        return false;
    }
    return true;
}

// Free space is reported in 512-byte sectors, one sector per cluster, and
// never more clusters than keep clusters x 512 within 32 bits: the program
// multiplies the three numbers in 32-bit arithmetic.
constexpr DWORD kSectorBytes = 512;
// 0xFFFFFFFF / 512 = 8388607 clusters, and 8388607 × 512 = 4294966784, which still fits in 32
// bits.
constexpr std::uint64_t kMaxClusters = 0xFFFFFFFFu / kSectorBytes;

// For example, 10 GiB is 20971520 sectors, which is capped to 8388607.
DWORD Clusters(std::uint64_t bytes) {
    return static_cast<DWORD>(std::min<std::uint64_t>(bytes / kSectorBytes, kMaxClusters));
}

}  // namespace

bool DosFileExists(const char* path) {
    struct stat st {};
    return StatFile(path, &st);
}

long DosFileSize(const char* path) {
    struct stat st {};
    return StatFile(path, &st) ? static_cast<long>(st.st_size) : -1;
}

namespace {

// The drive's free and total bytes on the host, the cap applied.
int DriveSpace(int drive1, std::uint64_t* freeBytes, std::uint64_t* totalBytes) {
    const dosfs::DriveTable& table = dosfs::Drives();
    // drive1 counts from 1 and 0 means the current drive. current is -1 when the map was refused,
    // and that case lands in ENODEV below.
    int drive = drive1 == 0 ? table.current : drive1 - 1;
    if (drive < 0 || drive >= dosfs::kDriveCount || !table.drives[drive].mapped) {
        dosfs::SetLastError(ENODEV);
        return -1;
    }
    const dosfs::Drive& d = table.drives[drive];
    struct statvfs vfs {};
    if (::statvfs(d.root.c_str(), &vfs) != 0) {
        dosfs::SetLastError(errno);
        return -1;
    }
    *freeBytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    *totalBytes = static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize;
    if (d.freeCap) {
        // spaceUsed can exceed the cap. For example, a cap of 1000000 with 1200000 used gives left
        // = -200000, so free reports 0.
        const std::int64_t left = static_cast<std::int64_t>(*d.freeCap) - d.spaceUsed;
        *freeBytes = std::min<std::uint64_t>(*freeBytes, left > 0 ? static_cast<std::uint64_t>(left) : 0);
    }
    return 0;
}

}  // namespace

int DosGetFreeBytes(int drive1, std::uint64_t* bytes) {
    std::uint64_t total = 0;
    return DriveSpace(drive1, bytes, &total);
}

int DosGetDiskFree(int drive1, DiskFree* out) {
    std::uint64_t freeBytes = 0, totalBytes = 0;
    if (DriveSpace(drive1, &freeBytes, &totalBytes) != 0) return -1;
    out->availableClusters = Clusters(freeBytes);
    // Keeps the total from being less than the available count after both are capped.
    out->totalClusters = std::max(Clusters(totalBytes), out->availableClusters);
    out->bytesPerSector = kSectorBytes;
    out->sectorsPerCluster = 1;
    return 0;
}

int DosSetFileTime(HFILE file, WORD date, WORD time) {
    if (!dosfs::IsOpenHandle(file)) {
        dosfs::SetLastError(EBADF);
        return -1;
    }
    std::time_t t = dosfs::DosToHostTime(date, time);
    if (t == static_cast<std::time_t>(-1)) {
        dosfs::SetLastError(EINVAL);
        return -1;
    }
    // Sets the access time and the modification time to the same instant.
    struct timespec times[2] = {{t, 0}, {t, 0}};
    // The HFILE is used directly as the host descriptor.
    if (::futimens(file, times) != 0) {
        dosfs::SetLastError(errno);
        return -1;
    }
    return 0;
}

int DosGetFileTime(HFILE file, WORD* date, WORD* time) {
    struct stat st {};
    if (!dosfs::IsOpenHandle(file)) {
        dosfs::SetLastError(EBADF);
        return -1;
    }
    if (::fstat(file, &st) != 0) {
        dosfs::SetLastError(errno);
        return -1;
    }
    // Converted to local DOS words, clamped to the range 1980 to 2107.
    dosfs::HostTimeToDos(st.st_mtime, date, time);
    return 0;
}
