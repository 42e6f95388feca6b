// The Windows directory: where kelp.ini, win.ini and system.ini live.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/host_env.h"
#include "platform/profile.h"

namespace {

// mkdir -p; failures are left for the first file call to report.
void MakeDirectories(const std::string& path) {
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i != path.size() && path[i] != '/') continue;
        std::string prefix = path.substr(0, i);
        struct stat st {};
        if (::stat(prefix.c_str(), &st) == 0) continue;
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return;
    }
}

}  // namespace

std::string HostHomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string WindowsDirectory() {
    std::string dir;
    const char* windir = std::getenv("BRINDLEMOOR_WINDIR");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (windir && *windir)
        dir = windir;
    else if (xdg && xdg[0] == '/')  // a relative value is to be ignored
        dir = std::string(xdg) + "/brindlemoor";
    else
        dir = HostHomeDirectory() + "/.config/brindlemoor";
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    MakeDirectories(dir);
    if (dir != "/") dir += '/';
    return dir;
}
