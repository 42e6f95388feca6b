#include "platform/display/display.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/message_box_view.h"
#include "platform/display/painter.h"
#include "platform/display/sdl_backend.h"
#include "platform/headless.h"

namespace {

std::unique_ptr<SdlBackend>& Installed() {
    static std::unique_ptr<SdlBackend> backend;
    return backend;
}

// SDL's own messages are no business of the program's output.
void Silent(void*, int, SDL_LogPriority, const char*) {}

bool InitFonts() {
    SDL_LogSetOutputFunction(Silent, nullptr);
    return TTF_WasInit() || TTF_Init() == 0;
}

// The video drivers to try, in order: the one named in SDL_VIDEODRIVER; else
// SDL's Wayland driver in a Wayland session (then x11 when an X display is
// there too, as under XWayland), x11 in an X session; none otherwise.
std::vector<std::string> ChosenDrivers() {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named && *named) return {named};
    std::vector<std::string> drivers;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland) drivers.push_back("wayland");
    const char* display = std::getenv("DISPLAY");
    if (display && *display) drivers.push_back("x11");
    return drivers;
}

std::string& Problem() {
    static std::string problem;
    return problem;
}

// Starts SDL's video with the first driver that works.
bool InitVideo() {
    std::vector<std::string> drivers = ChosenDrivers();
    if (drivers.empty()) {
        Problem() = "no display is named (neither WAYLAND_DISPLAY nor DISPLAY is set)";
        return false;
    }
    std::string failures;
    for (const std::string& driver : drivers) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        if (!failures.empty()) failures += "; ";
        failures += "the " + driver + " video driver failed: " + SDL_GetError();
    }
    Problem() = failures;
    return false;
}

}  // namespace

bool StartDisplay() {
    if (Installed()) return true;
    Problem().clear();
    if (HeadlessRequested()) return false;
    SDL_LogSetOutputFunction(Silent, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!InitVideo()) return false;
    if (!InitFonts()) {
        Problem() = std::string("the fonts cannot be opened: ") + TTF_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->Open()) {
        Problem() = std::string("the display cannot be opened: ") + SDL_GetError();
        backend.reset();
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SetBackend(backend.get());
    Installed() = std::move(backend);
    return true;
}

const char* DisplayProblem() { return Problem().c_str(); }

void StopDisplay() {
    if (!Installed()) return;
    SetBackend(nullptr);
    Installed().reset();
    TTF_Quit();
    SDL_Quit();
}

bool SaveScreenBitmap(const char* path, const ScreenBox* box) {
    if (!InitFonts()) return false;
    DisplayFont text, caption;
    if (!text.Open("/usr/share/wine/fonts/ms_sans_serif.ttf", 0, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10) ||
        !caption.Open("/usr/share/wine/fonts/system.ttf", 0, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 10)) {
        return false;
    }
    RECT desk{};
    GetWindowRect(GetDesktopWindow(), &desk);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, desk.right - desk.left, desk.bottom - desk.top, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!surface) return false;
    Painter painter(surface, text, caption);
    painter.PaintModel();
    if (box) {
        Box shown = LayOutBox(text, caption, box->text, box->caption, box->style, desk);
        PaintBox(painter, surface, shown);
    }
    bool saved = SDL_SaveBMP(surface, path) == 0;
    SDL_FreeSurface(surface);
    return saved;
}
