#include "shell/display_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless.h"

namespace {

using StartFunction = bool (*)();
using StopFunction = void (*)();
using ProblemFunction = const char* (*)();

constexpr const char* kPluginName = "libbrindlemoor_display.so";

void* g_plugin = nullptr;
StopFunction g_stop = nullptr;

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// A video driver is named (SDL_VIDEODRIVER), or a Wayland or X display is there.
bool DisplayWanted() {
    if (HeadlessRequested()) return false;
    return Named("SDL_VIDEODRIVER") || Named("WAYLAND_DISPLAY") || Named("DISPLAY");
}

// The directory holding the running program, with its trailing slash.
std::string ProgramDirectory() {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

// Where the plugin may be: beside the program (the build tree), then in the
// installed tree's lib/brindlemoor beside its bin.
std::string FindPlugin(std::string* looked) {
    std::string dir = ProgramDirectory();
    if (dir.empty()) return {};
    for (std::string candidate : {dir + kPluginName, dir + "../lib/brindlemoor/" + kPluginName}) {
        if (!looked->empty()) *looked += " or ";
        *looked += candidate;
        if (access(candidate.c_str(), R_OK) == 0) return candidate;
    }
    return {};
}

// The one line that tells why a display that was wanted is not used.
void RunningHeadless(const std::string& why) {
    std::fprintf(stderr, "brindlemoor: %s; running without a display\n", why.c_str());
}

}  // namespace

bool LoadDisplay() {
    if (g_plugin || !DisplayWanted()) return g_plugin != nullptr;
    std::string looked;
    std::string path = FindPlugin(&looked);
    if (path.empty()) {
        RunningHeadless("no display plugin (looked for " + looked + ")");
        return false;
    }
    void* plugin = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
        const char* error = dlerror();
        RunningHeadless(std::string("the display plugin cannot be loaded: ") + (error ? error : path));
        return false;
    }
    auto start = reinterpret_cast<StartFunction>(dlsym(plugin, "BrindlemoorStartDisplay"));
    auto stop = reinterpret_cast<StopFunction>(dlsym(plugin, "BrindlemoorStopDisplay"));
    auto problem = reinterpret_cast<ProblemFunction>(dlsym(plugin, "BrindlemoorDisplayProblem"));
    if (!start || !stop || !problem) {
        RunningHeadless(path + " is not a display plugin of this program");
        dlclose(plugin);
        return false;
    }
    if (!start()) {
        const char* why = problem();
        // Headless by request is no problem to report.
        if (why && *why) RunningHeadless(why);
        dlclose(plugin);
        return false;
    }
    g_plugin = plugin;
    g_stop = stop;
    return true;
}

void UnloadDisplay() {
    if (!g_plugin) return;
    g_stop();
    // The plugin stays mapped: SDL may leave threads or handlers behind.
    g_plugin = nullptr;
    g_stop = nullptr;
}
