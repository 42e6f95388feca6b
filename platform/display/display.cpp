#include "platform/display/display.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>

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

// The video driver to ask for: the one named in SDL_VIDEODRIVER, else x11
// when an X display is named; none otherwise.
const char* ChosenDriver() {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named && *named) return named;
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return "x11";
    return nullptr;
}

}  // namespace

bool StartDisplay() {
    if (Installed()) return true;
    if (HeadlessRequested()) return false;
    const char* driver = ChosenDriver();
    if (!driver) return false;
    SDL_LogSetOutputFunction(Silent, nullptr);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!InitFonts()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->Open()) {
        backend.reset();
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SetBackend(backend.get());
    Installed() = std::move(backend);
    return true;
}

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
