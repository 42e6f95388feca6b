#include "platform/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dir_cache.h"
#include "platform/dos_path.h"
#include "platform/drive_map.h"
#include "platform/file_handles.h"
#include "platform/files.h"

namespace {

// One pending file.  The signal handler reads only `used` and `temp`, so
// both are plain memory: the path is complete before `used` is set.
struct Slot {
    volatile std::sig_atomic_t used = 0;
    char temp[4096] = {};
    HFILE file = HFILE_ERROR;
    int drive = -1;
    std::string finalHost;
    // The size of the file the final name held when the pending file was
    // made, or -1 when it held none: what a commit gives back to the drive.
    off_t replacedSize = -1;
};

// More than a handful are never open at once: one output file per member.
constexpr int kSlots = 16;
Slot g_slots[kSlots];

// Host names are limited to 255 bytes; the temporary name adds ". .XXXXXX".
constexpr std::size_t kLongestBase = 240;

Slot* SlotOf(HFILE file) {
    for (Slot& s : g_slots)
        if (s.used && s.file == file) return &s;
    return nullptr;
}

void Release(Slot* s) {
    s->used = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    s->file = HFILE_ERROR;
    s->finalHost.clear();
    s->replacedSize = -1;
}

HFILE Fail(int error) {
    dosfs::SetLastError(error);
    return HFILE_ERROR;
}

// Six characters that make the temporary name unique in its directory.
// The state is seeded once from the process id and the clock and stepped
// (splitmix64) for every name tried; a name taken already is skipped by the
// exclusive create, so the letters need to be unlikely, not secret.
void NextSuffix(char* out) {
    static std::uint64_t state = (static_cast<std::uint64_t>(::getpid()) << 32) ^
                                 static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int i = 0; i < 6; ++i, z >>= 6) out[i] = kLetters[z % 62];
}

// Creates `name` (ending in six placeholder characters) exclusively under a
// fresh suffix.  A new file gets 0666 less the umask from the kernel, as a
// plain create would give it.
int CreateUnique(char* name, std::size_t length) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        NextSuffix(name + length - 6);
        const int fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

extern "C" void EndBySignal(int signal) {
    for (Slot& s : g_slots)
        if (s.used) ::unlink(s.temp);
    ::_exit(128 + signal);
}

}  // namespace

HFILE CreatePendingFile(const char* finalPath) {
    dosfs::ResolvedPath r;
    if (!dosfs::Resolve(finalPath, dosfs::LastLink::kFollow, &r)) return HFILE_ERROR;
    if (r.components.empty()) return Fail(EACCES);
    mode_t keptMode = 0;
    off_t replacedSize = -1;
    if (r.exists) {
        struct stat st {};
        if (::stat(r.host.c_str(), &st) != 0) return Fail(errno);
        // What a create over the name would refuse: a directory or another
        // special file, and a read-only file.
        if (!S_ISREG(st.st_mode)) return Fail(EACCES);
        if ((st.st_mode & 0222) == 0) return Fail(EACCES);
        // The new contents keep the permissions of the file they replace.
        keptMode = st.st_mode & 07777;
        replacedSize = st.st_size;
    }
    Slot* slot = nullptr;
    for (Slot& s : g_slots)
        if (!s.used) {
            slot = &s;
            break;
        }
    if (!slot) return Fail(EMFILE);

    const std::size_t cut = r.host.rfind('/');
    const std::string directory = r.host.substr(0, cut + 1);
    std::string base = r.host.substr(cut + 1);
    if (base.size() > kLongestBase) base.resize(kLongestBase);
    const std::string temp = directory + "." + base + ".XXXXXX";
    if (temp.size() >= sizeof slot->temp) return Fail(ENAMETOOLONG);
    char name[sizeof slot->temp];
    std::memcpy(name, temp.c_str(), temp.size() + 1);

    const int fd = CreateUnique(name, temp.size());
    if (fd < 0) return Fail(errno);
    std::memcpy(slot->temp, name, sizeof name);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot->used = 1;
    if (r.exists) ::fchmod(fd, keptMode);
    slot->file = fd;
    slot->drive = r.drive;
    slot->finalHost = r.host;
    slot->replacedSize = replacedSize;
    dosfs::TrackHandle(fd, 0, r.drive);
    dosfs::NoteCreated(name, dosfs::EntryKind::kFile);
    return fd;
}

BOOL CommitPendingFile(HFILE file) {
    Slot* slot = SlotOf(file);
    if (!slot) {
        dosfs::SetLastError(EBADF);
        return FALSE;
    }
    _lclose(file);
    const bool ok = ::rename(slot->temp, slot->finalHost.c_str()) == 0;
    // The directory listings the DOS view keeps follow the rename.
    dosfs::NoteRemoved(slot->temp);
    if (ok) dosfs::NoteCreated(slot->finalHost, dosfs::EntryKind::kFile);
    if (!ok) {
        dosfs::SetLastError(errno);
        struct stat st {};
        if (::stat(slot->temp, &st) == 0) dosfs::NoteSpaceUsed(slot->drive, -st.st_size);
        ::unlink(slot->temp);
    } else if (slot->replacedSize >= 0) {
        // The bytes of the file replaced go back to the drive's free space.
        dosfs::NoteSpaceUsed(slot->drive, -slot->replacedSize);
    }
    Release(slot);
    return ok ? TRUE : FALSE;
}

void DiscardPendingFile(HFILE file) {
    Slot* slot = SlotOf(file);
    if (!slot) {
        _lclose(file);
        return;
    }
    struct stat st {};
    if (::fstat(file, &st) == 0) dosfs::NoteSpaceUsed(slot->drive, -st.st_size);
    _lclose(file);
    ::unlink(slot->temp);
    dosfs::NoteRemoved(slot->temp);
    Release(slot);
}

void EndOnSignals() {
    struct sigaction action {};
    action.sa_handler = EndBySignal;
    sigemptyset(&action.sa_mask);
    // While one signal is handled, the others wait: the handler ends the
    // process anyway.
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, s);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(s, &action, nullptr);
}
