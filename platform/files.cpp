// Binary file calls on top of POSIX descriptors.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_path.h"
#include "platform/drive_map.h"
#include "platform/file_handles.h"
#include "platform/window.h"

namespace dosfs {
namespace {

// Reads smaller than this are served from a read-ahead block of this size
// kept per handle: an archive's headers and small members are read in many
// small pieces, a few hundred bytes apart, and one host read then serves
// dozens of them.  Larger reads go straight to the caller's buffer.
constexpr std::size_t kReadAhead = 32768;

struct Handle {
    bool open = false;
    std::uint64_t position = 0;  // where the next read or write starts
    std::unique_ptr<unsigned char[]> ahead;
    std::uint64_t aheadStart = 0;  // file position of ahead[0]
    std::size_t aheadLength = 0;   // valid bytes in ahead (0: nothing read ahead)
    int drive = -1;                // what is written counts against this drive's free space
};

std::vector<Handle> g_handles;

}  // namespace

void TrackHandle(HFILE file, std::uint64_t position, int drive) {
    if (file < 0) return;
    if (static_cast<std::size_t>(file) >= g_handles.size()) g_handles.resize(static_cast<std::size_t>(file) + 1);
    Handle& h = g_handles[static_cast<std::size_t>(file)];
    h = Handle{};
    h.open = true;
    h.position = position;
    h.drive = drive;
}

void TrackHandle(HFILE file) {
    const off_t at = ::lseek(file, 0, SEEK_CUR);
    TrackHandle(file, at > 0 ? static_cast<std::uint64_t>(at) : 0);
}

void ForgetHandle(HFILE file) {
    if (IsOpenHandle(file)) g_handles[static_cast<std::size_t>(file)] = Handle{};
}

bool IsOpenHandle(HFILE file) {
    return file >= 0 && static_cast<std::size_t>(file) < g_handles.size() &&
           g_handles[static_cast<std::size_t>(file)].open;
}

namespace {

Handle& HandleOf(HFILE file) { return g_handles[static_cast<std::size_t>(file)]; }

// One host read at a position, retried when a signal interrupts it.
ssize_t ReadAt(HFILE file, unsigned char* into, std::size_t count, std::uint64_t position) {
    for (;;) {
        const ssize_t n = ::pread(file, into, count, static_cast<off_t>(position));
        if (n >= 0 || errno != EINTR) return n;
    }
}

}  // namespace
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
HFILE OpenHost(const std::string& host, int drive, int flags, mode_t mode) {
    // A file truncated by a create gives its bytes back to the drive.
    struct stat before {};
    const bool truncating = (flags & O_TRUNC) && ::stat(host.c_str(), &before) == 0 && S_ISREG(before.st_mode);
    int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
    if (fd < 0) return Fail(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(EACCES);
    }
    // O_NONBLOCK means nothing for a plain file: it stays.
    if (truncating) dosfs::NoteSpaceUsed(drive, -before.st_size);
    dosfs::TrackHandle(fd, 0, drive);
    return fd;
}

HFILE OpenResolved(const dosfs::ResolvedPath& r, int mode) {
    if (!r.exists) return Fail(ENOENT);
    return OpenHost(r.host, r.drive, AccessFlags(mode), 0);
}

HFILE CreateResolved(const dosfs::ResolvedPath& r, int attribute) {
    if (r.components.empty()) return Fail(EACCES);
    const mode_t mode = (attribute & 1) ? 0444 : 0666;
    if (!r.exists) {
        // A new name: made exclusively, it can only be a new plain file, so
        // there is nothing to check.  Should the name have appeared since it
        // was looked up, it is opened as an existing one below.
        const int fd = ::open(r.host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            dosfs::TrackHandle(fd, 0, r.drive);
            dosfs::NoteCreated(r.host, dosfs::EntryKind::kFile);
            return fd;
        }
        if (errno != EEXIST) return Fail(errno);
    }
    const HFILE file = OpenHost(r.host, r.drive, O_RDWR | O_CREAT | O_TRUNC, mode);
    if (file != HFILE_ERROR) dosfs::NoteCreated(r.host, dosfs::EntryKind::kFile);
    return file;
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
    dosfs::Handle& h = dosfs::HandleOf(file);
    auto* out = static_cast<unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        // What the read-ahead block holds at the position comes first.
        if (h.position >= h.aheadStart && h.position < h.aheadStart + h.aheadLength) {
            const std::size_t offset = static_cast<std::size_t>(h.position - h.aheadStart);
            const std::size_t n = std::min<std::size_t>(h.aheadLength - offset, count - done);
            std::memcpy(out + done, h.ahead.get() + offset, n);
            done += static_cast<UINT>(n);
            h.position += n;
            continue;
        }
        const std::size_t wanted = count - done;
        ssize_t n;
        if (wanted >= dosfs::kReadAhead) {
            n = dosfs::ReadAt(file, out + done, wanted, h.position);
        } else {
            if (!h.ahead) h.ahead = std::make_unique<unsigned char[]>(dosfs::kReadAhead);
            h.aheadLength = 0;
            n = dosfs::ReadAt(file, h.ahead.get(), dosfs::kReadAhead, h.position);
            if (n > 0) {
                h.aheadStart = h.position;
                h.aheadLength = static_cast<std::size_t>(n);
                continue;
            }
        }
        if (n < 0) {
            dosfs::SetLastError(errno);
            return done ? done : static_cast<UINT>(-1);
        }
        if (n == 0) break;
        done += static_cast<UINT>(n);
        h.position += static_cast<std::uint64_t>(n);
    }
    return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    if (!dosfs::IsOpenHandle(file)) return static_cast<UINT>(Fail(EBADF));
    dosfs::Handle& h = dosfs::HandleOf(file);
    h.aheadLength = 0;  // what was read ahead may be about to change
    // A 32-bit position cannot go past 4 GB - 1: writing stops there as it
    // would on a full disk.
    if (h.position + count > 0xFFFFFFFFull) {
        const std::uint64_t room = h.position >= 0xFFFFFFFFull ? 0 : 0xFFFFFFFFull - h.position;
        if (room == 0 && count > 0) return static_cast<UINT>(Fail(EFBIG));
        count = static_cast<UINT>(room);
    }
    const auto* in = static_cast<const unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::pwrite(file, in + done, count - done, static_cast<off_t>(h.position));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            dosfs::SetLastError(n < 0 ? errno : ENOSPC);
            dosfs::NoteSpaceUsed(h.drive, done);
            return done ? done : static_cast<UINT>(-1);
        }
        done += static_cast<UINT>(n);
        h.position += static_cast<std::uint64_t>(n);
    }
    dosfs::NoteSpaceUsed(h.drive, done);
    return done;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    if (!dosfs::IsOpenHandle(file)) return Fail(EBADF);
    dosfs::Handle& h = dosfs::HandleOf(file);
    std::int64_t base = 0;
    std::int64_t delta = offset;
    if (origin == SEEK_FROM_START) {
        delta = static_cast<DWORD>(offset);
    } else if (origin == SEEK_FROM_CURRENT) {
        base = static_cast<std::int64_t>(h.position);
    } else if (origin == SEEK_FROM_END) {
        struct stat st {};
        if (::fstat(file, &st) != 0) return Fail(errno);
        base = st.st_size;
    } else {
        return Fail(EINVAL);
    }
    std::int64_t target = base + delta;
    if (target < 0 || target > 0xFFFFFFFFll) return Fail(EINVAL);
    h.position = static_cast<std::uint64_t>(target);
    return static_cast<LONG>(static_cast<DWORD>(target));
}

HFILE _lclose(HFILE file) {
    if (!dosfs::IsOpenHandle(file)) return Fail(EBADF);
    dosfs::ForgetHandle(file);
    return ::close(file) == 0 ? 0 : Fail(errno);
}

namespace {

// One attempt; the name is copied first, since it may be the record's own.
HFILE OpenFileOnce(const char* fileName, OFSTRUCT* record, UINT style) {
    std::string kept = fileName;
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

// File not found, path not found, no such drive: what a prompt can mend.
bool Missing(WORD dosError) { return dosError == 2 || dosError == 3 || dosError == 15; }

}  // namespace

HFILE OpenFile(const char* fileName, OFSTRUCT* record, UINT style) {
    if (!record) return Fail(EINVAL);
    // A retry opens the name first given, not the path a failed attempt
    // left in the record.
    const std::string name = (style & OF_REOPEN) ? record->szPathName : (fileName ? fileName : "");
    const bool prompt = (style & OF_PROMPT) && !(style & (OF_PARSE | OF_DELETE | OF_CREATE));
    for (;;) {
        const HFILE file = OpenFileOnce(name.c_str(), record, style);
        if (file != HFILE_ERROR || !prompt || !Missing(record->nErrCode)) return file;
        const std::string shown = record->szPathName[0] ? record->szPathName : name;
        const WORD dosError = record->nErrCode;
        const int lastError = dosfs::LastError();
        const std::string text = "Cannot find " + shown + ".\nPut it in place and choose Retry, or choose Cancel.";
        if (MessageBox(GetActiveWindow(), text.c_str(), "File Not Found", MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) {
            dosfs::SetLastError(lastError);
            record->nErrCode = dosError;
            return HFILE_ERROR;
        }
    }
}
