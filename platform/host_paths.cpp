// Host paths as a Linux user types them, turned into DOS paths, and the
// limit on the length of the paths the program holds.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/dos.h"
#include "platform/dos_path.h"
#include "platform/host_env.h"

std::string PathTooLongText(const std::string& path) {
    return "Path too long:  " + path + ".\nA path may hold at most " + std::to_string(kMaxPathLength) + " characters.";
}

bool LooksLikeHostPath(const char* text) {
    if (!text || !*text) return false;
    // "c:/x" carries a drive: a DOS path written with the other separator.
    if (text[1] == ':') return false;
    for (const char* p = text; *p; ++p)
        if (*p == '/') return true;
    return false;
}

std::string HostAbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char* here = ::getcwd(nullptr, 0);
    if (!here) return {};
    const std::string absolute = std::string(here) + "/" + path;
    std::free(here);
    return absolute;
}

std::string HostArgumentToDosPath(const char* hostPath) {
    if (!hostPath || !*hostPath) return {};
    const std::string absolute = HostAbsolutePath(hostPath);
    return absolute.empty() ? std::string() : HostToDosPath(absolute.c_str());
}

std::string HostNameForProgram(const std::string& hostPath) {
    const std::string dos = HostArgumentToDosPath(hostPath.c_str());
    return dos.empty() ? hostPath : dosfs::LowerAscii(dos);
}
