// PLACEHOLDER until the drive map lands: paths are host paths with '\'
// turned into '/'.
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {
std::string Host(const char* path) {
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}
}  // namespace

HFILE _lopen(const char* path, int mode) {
    int flags = mode == WRITE ? O_WRONLY : mode == READ_WRITE ? O_RDWR : O_RDONLY;
    int fd = ::open(Host(path).c_str(), flags | O_CLOEXEC);
    return fd < 0 ? HFILE_ERROR : fd;
}

HFILE _lcreat(const char* path, int) {
    int fd = ::open(Host(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd < 0 ? HFILE_ERROR : fd;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    ssize_t n = ::read(file, buffer, count);
    return n < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(n);
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    ssize_t n = ::write(file, buffer, count);
    return n < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(n);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    int whence = origin == SEEK_FROM_CURRENT ? SEEK_CUR : origin == SEEK_FROM_END ? SEEK_END : SEEK_SET;
    off_t r = ::lseek(file, offset, whence);
    return r < 0 ? -1 : static_cast<LONG>(r);
}

HFILE _lclose(HFILE file) { return ::close(file) == 0 ? 0 : HFILE_ERROR; }
