// Directories shared between running copies of the program.
//
// Several copies may run at once, and copies that share a Windows directory
// share their work directory too.  A copy that keeps files in a directory
// holds a shared lock on it; emptying asks for the lock alone and is skipped
// when another copy still holds its share.  The locks are advisory locks of
// the host (flock) on the directory itself: every process sees them, and
// they go when the process ends, however it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/dos.h"
#include "platform/drive_map.h"

namespace {

// Directory (canonical host path) -> the descriptor holding this copy's lock.
std::map<std::string, int> g_held;

std::string CanonicalHostDirectory(const char* path) {
    const std::string host = DosToHostPath(path);
    if (host.empty()) return {};
    char* real = ::realpath(host.c_str(), nullptr);
    if (!real) return {};
    std::string canonical = real;
    std::free(real);
    return canonical;
}

// This copy's descriptor for the directory, opened when needed; -1 when the
// directory cannot be opened.
int Held(const std::string& directory) {
    auto it = g_held.find(directory);
    if (it != g_held.end()) return it->second;
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        dosfs::SetLastError(errno);
        return -1;
    }
    g_held[directory] = fd;
    return fd;
}

int Lock(int fd, int operation) {
    int rc;
    do rc = ::flock(fd, operation);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) dosfs::SetLastError(errno);
    return rc;
}

}  // namespace

int DosShareDirectory(const char* path) {
    const std::string directory = CanonicalHostDirectory(path);
    const int fd = directory.empty() ? -1 : Held(directory);
    return fd < 0 ? -1 : Lock(fd, LOCK_SH);
}

bool DosClaimDirectory(const char* path) {
    const std::string directory = CanonicalHostDirectory(path);
    if (directory.empty()) return true;  // nothing there for anyone to use
    const bool shared = g_held.count(directory) != 0;
    const int fd = Held(directory);
    if (fd < 0) return false;
    if (Lock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    // A refused conversion may have dropped this copy's share: take it again.
    if (shared) Lock(fd, LOCK_SH);
    return false;
}

void DosLeaveDirectory(const char* path) {
    auto it = g_held.find(CanonicalHostDirectory(path));
    if (it == g_held.end()) return;
    ::close(it->second);  // the lock goes with the descriptor
    g_held.erase(it);
}
