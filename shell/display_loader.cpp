#include "shell/display_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/headless.h"

namespace {

using StartFunction = bool (*)();
using StopFunction = void (*)();

void* g_plugin = nullptr;
StopFunction g_stop = nullptr;

// A video driver is named (SDL_VIDEODRIVER) or an X display is there.
bool DisplayWanted() {
    if (HeadlessRequested()) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    return (driver && *driver) || (display && *display);
}

// The plugin lives beside the program.
std::string PluginPath() {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string path(self, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return path.substr(0, slash + 1) + "libbrindlemoor_display.so";
}

}  // namespace

bool LoadDisplay() {
    if (g_plugin || !DisplayWanted()) return g_plugin != nullptr;
    std::string path = PluginPath();
    if (path.empty()) return false;
    void* plugin = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin) return false;
    auto start = reinterpret_cast<StartFunction>(dlsym(plugin, "BrindlemoorStartDisplay"));
    auto stop = reinterpret_cast<StopFunction>(dlsym(plugin, "BrindlemoorStopDisplay"));
    if (!start || !stop || !start()) {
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
