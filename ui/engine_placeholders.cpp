// PLACEHOLDER definitions, weak, for calls the extraction engine makes into
// parts of the program that are still being written: the decoder drivers,
// the DOS file-system services and window placement.  Each real definition
// replaces its placeholder as soon as it exists (this file sits last in the
// library so the real objects are found first).  Remove the file once every
// symbol below has its real definition.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <string>

#include "catalogue/archive.h"
#include "decoders/member_input.h"
#include "platform/dos.h"
#include "ui/center_window.h"

#define PLACEHOLDER __attribute__((weak))

PLACEHOLDER void InflateMember(MemberHeader*, HWND) {}
PLACEHOLDER void UnshrinkMember(MemberHeader*, HWND) {}
PLACEHOLDER void ExplodeMember(MemberHeader*, HWND) {}
PLACEHOLDER void UnArjMember(MemberHeader*, HWND) {}
PLACEHOLDER HeaderCopy CurrentHeader{};
PLACEHOLDER MemberInputState MemberInput{};

PLACEHOLDER void CenterWindow(HWND) {}

namespace {
std::string HostPath(const char* path) {
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}
int g_lastError = 0;
int Result(int r) {
    if (r != 0) g_lastError = errno;
    return r == 0 ? 0 : -1;
}
}  // namespace

PLACEHOLDER int DosGetDrive0() { return 2; }
PLACEHOLDER int DosSetDrive0(int) { return 26; }
PLACEHOLDER std::string DosGetCwd() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? buf : "";
}
PLACEHOLDER int DosChDir(const char* path) { return Result(chdir(HostPath(path).c_str())); }
PLACEHOLDER int DosMkDir(const char* path) { return Result(mkdir(HostPath(path).c_str(), 0755)); }
PLACEHOLDER int DosUnlink(const char* path) { return Result(unlink(HostPath(path).c_str())); }
PLACEHOLDER int DosLastError() { return g_lastError; }
PLACEHOLDER bool DosFileExists(const char* path) {
    struct stat st;
    return stat(HostPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
PLACEHOLDER long DosFileSize(const char* path) {
    struct stat st;
    return stat(HostPath(path).c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}
PLACEHOLDER int DosGetDiskFree(int, DiskFree*) { return -1; }
PLACEHOLDER int DosSetFileTime(HFILE file, WORD date, WORD time) {
    std::tm t{};
    t.tm_year = 80 + (date >> 9);
    t.tm_mon = ((date >> 5) & 15) - 1;
    t.tm_mday = date & 31;
    t.tm_hour = time >> 11;
    t.tm_min = (time >> 5) & 63;
    t.tm_sec = (time & 31) * 2;
    t.tm_isdst = -1;
    const struct timespec stamps[2] = {{mktime(&t), 0}, {mktime(&t), 0}};
    return Result(futimens(file, stamps));
}
