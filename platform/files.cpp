// Binary file calls on top of POSIX descriptors.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_path.h"
#include "platform/drive_map.h"
#include "platform/file_handles.h"

namespace dosfs {
namespace {
std::vector<bool> g_open;
}

void TrackHandle(HFILE file) {
    if (file < 0) return;
    if (static_cast<std::size_t>(file) >= g_open.size()) g_open.resize(static_cast<std::size_t>(file) + 1);
    g_open[static_cast<std::size_t>(file)] = true;
}

void ForgetHandle(HFILE file) {
    if (IsOpenHandle(file)) g_open[static_cast<std::size_t>(file)] = false;
}

bool IsOpenHandle(HFILE file) {
    return file >= 0 && static_cast<std::size_t>(file) < g_open.size() && g_open[static_cast<std::size_t>(file)];
}

}  // namespace dosfs

namespace {

HFILE Fail(int error) {
    dosfs::SetLastError(error);
    return HFILE_ERROR;
}

int AccessFlags(int mode) {
    switch (mode & 3) {
        case WRITE: return O_WRONLY;
        case READ_WRITE: return O_RDWR;
        default: return O_RDONLY;
    }
}

// Opens the host file and makes sure it is a plain file.  O_NONBLOCK keeps
// a FIFO from blocking the open; it is cleared again for the real work.
HFILE OpenHost(const std::string& host, int flags, mode_t mode) {
    int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
    if (fd < 0) return Fail(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(EACCES);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    dosfs::TrackHandle(fd);
    return fd;
}

HFILE OpenResolved(const dosfs::ResolvedPath& r, int mode) {
    if (!r.exists) return Fail(ENOENT);
    return OpenHost(r.host, AccessFlags(mode), 0);
}

HFILE CreateResolved(const dosfs::ResolvedPath& r, int attribute) {
    if (r.components.empty()) return Fail(EACCES);
    return OpenHost(r.host, O_RDWR | O_CREAT | O_TRUNC, (attribute & 1) ? 0444 : 0666);
}

WORD DosErrorCode(int error) {
    switch (error) {
        case ENOENT: return 2;
        case ENOTDIR: return 3;
        case EMFILE:
        case ENFILE: return 4;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case EBUSY: return 5;
        case ENODEV: return 15;
        default: return 31;
    }
}

}  // namespace

HFILE _lopen(const char* path, int mode) {
    dosfs::ResolvedPath r;
    if (!dosfs::Resolve(path, dosfs::LastLink::kFollow, &r)) return HFILE_ERROR;
    return OpenResolved(r, mode);
}

HFILE _lcreat(const char* path, int attribute) {
    dosfs::ResolvedPath r;
    if (!dosfs::Resolve(path, dosfs::LastLink::kFollow, &r)) return HFILE_ERROR;
    return CreateResolved(r, attribute);
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    if (!dosfs::IsOpenHandle(file)) return static_cast<UINT>(Fail(EBADF));
    auto* out = static_cast<unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::read(file, out + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            dosfs::SetLastError(errno);
            return done ? done : static_cast<UINT>(-1);
        }
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    if (!dosfs::IsOpenHandle(file)) return static_cast<UINT>(Fail(EBADF));
    // A 32-bit position cannot go past 4 GB - 1: writing stops there as it
    // would on a full disk.
    const off_t at = ::lseek(file, 0, SEEK_CUR);
    if (at >= 0 && static_cast<std::uint64_t>(at) + count > 0xFFFFFFFFull) {
        std::uint64_t room = at >= 0xFFFFFFFF ? 0 : 0xFFFFFFFFull - static_cast<std::uint64_t>(at);
        if (room == 0 && count > 0) return static_cast<UINT>(Fail(EFBIG));
        count = static_cast<UINT>(room);
    }
    const auto* in = static_cast<const unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::write(file, in + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            dosfs::SetLastError(n < 0 ? errno : ENOSPC);
            return done ? done : static_cast<UINT>(-1);
        }
        done += static_cast<UINT>(n);
    }
    return done;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    if (!dosfs::IsOpenHandle(file)) return Fail(EBADF);
    std::int64_t base = 0;
    std::int64_t delta = offset;
    if (origin == SEEK_FROM_START) {
        delta = static_cast<DWORD>(offset);
    } else if (origin == SEEK_FROM_CURRENT) {
        base = ::lseek(file, 0, SEEK_CUR);
    } else if (origin == SEEK_FROM_END) {
        struct stat st {};
        base = ::fstat(file, &st) == 0 ? st.st_size : -1;
    } else {
        return Fail(EINVAL);
    }
    if (base < 0) return Fail(errno);
    std::int64_t target = base + delta;
    if (target < 0 || target > 0xFFFFFFFFll) return Fail(EINVAL);
    if (::lseek(file, static_cast<off_t>(target), SEEK_SET) < 0) return Fail(errno);
    return static_cast<LONG>(static_cast<DWORD>(target));
}

HFILE _lclose(HFILE file) {
    if (!dosfs::IsOpenHandle(file)) return Fail(EBADF);
    dosfs::ForgetHandle(file);
    return ::close(file) == 0 ? 0 : Fail(errno);
}

HFILE OpenFile(const char* fileName, OFSTRUCT* record, UINT style) {
    if (!record) return Fail(EINVAL);
    const char* name = (style & OF_REOPEN) ? record->szPathName : fileName;
    std::string kept = name ? name : "";
    std::memset(record, 0, sizeof *record);
    record->cBytes = sizeof *record;
    record->fFixedDisk = 1;
    auto fail = [record](int error) {
        if (error == 0) error = dosfs::LastError();
        dosfs::SetLastError(error);
        record->nErrCode = DosErrorCode(error);
        return HFILE_ERROR;
    };

    dosfs::LastLink last = (style & OF_DELETE) ? dosfs::LastLink::kNoFollow : dosfs::LastLink::kFollow;
    dosfs::ResolvedPath r;
    if (!dosfs::Resolve(kept.c_str(), last, &r)) return fail(0);
    std::string full = dosfs::DosPathText(r.drive, r.components);
    if (full.size() >= sizeof record->szPathName) return fail(ENAMETOOLONG);
    std::memcpy(record->szPathName, full.c_str(), full.size() + 1);

    if (style & OF_PARSE) return 0;
    if (style & OF_DELETE) return dosfs::UnlinkResolved(r) == 0 ? 1 : fail(0);
    HFILE file = (style & OF_CREATE) ? CreateResolved(r, 0) : OpenResolved(r, static_cast<int>(style & 3));
    if (file == HFILE_ERROR) return fail(0);
    if (style & OF_EXIST) {
        _lclose(file);
        return 1;
    }
    return file;
}
