/*
 * Brings the SDL display up and down, and paints single windows into bitmap files. StartDisplay
 * silences SDL's log, picks a video driver, opens the fonts and an SdlBackend, and hands the
 * backend to the window model only when all of these succeed. The backend is then kept in a
 * function-local static. Any failure undoes the steps already taken and leaves the reason in a
 * second static, which DisplayProblem reads, and StopDisplay undoes the same steps. The
 * Save*Bitmap functions start only SDL_ttf: they open fonts per call, paint onto an off-screen
 * surface, scale it and write a BMP.
 */
#include "platform/display/display.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/help_view.h"
#include "platform/display/message_box_view.h"
#include "platform/display/painter.h"
#include "platform/display/sdl_backend.h"
#include "platform/headless.h"
#include "platform/window_model.h"

namespace {

// Owns the running backend. It stays empty while no display is up, and StartDisplay and
// StopDisplay test this to make repeated calls harmless.
std::unique_ptr<SdlBackend>& Installed() {
    static std::unique_ptr<SdlBackend> backend;
    return backend;
}

// SDL's own messages are no business of the program's output.
void Silent(void*, int, SDL_LogPriority, const char*) {}

// Returns true at once when SDL_ttf is already up, so both the display and each picture can call
// it. The log is silenced here too because pictures may be taken without StartDisplay.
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

// Holds the wording of the last failure. It is cleared at the start of each StartDisplay, so a
// headless run or a success leaves it empty.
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
        // Override priority makes this driver win over SDL_VIDEODRIVER for this attempt. Each
        // failure's SDL error is collected, giving for example "the wayland video driver failed:
        // …; the x11 video driver failed: …".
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
    // A second call while a display is up keeps that display and reports success.
    if (Installed()) return true;
    Problem().clear();
    if (HeadlessRequested()) return false;
    SDL_LogSetOutputFunction(Silent, nullptr);
    // Keeps SDL from installing its own signal handlers.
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
        // The backend is destroyed before TTF_Quit and before the video subsystem it was opened on
        // is shut down.
        backend.reset();
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The model gets the raw pointer before ownership moves into the static; the pointer stays
    // valid because moving the unique_ptr does not move its target.
    SetBackend(backend.get());
    Installed() = std::move(backend);
    return true;
}

SdlBackend* RunningDisplay() { return Installed().get(); }

const char* DisplayProblem() { return Problem().c_str(); }

void StopDisplay() {
    if (!Installed()) return;
    // The model stops using the backend before the backend is destroyed.
    SetBackend(nullptr);
    Installed().reset();
    TTF_Quit();
    SDL_Quit();
}

namespace {

// The faces a picture is painted with, opened once for it.
struct PictureFonts {
    DisplayFont text, caption, narrow;
    bool hasNarrow = false;

    // Fails only when the text or caption face cannot be had. The narrow face is optional, and
    // when it is missing hasNarrow simply stays false.
    bool Open() {
        if (!InitFonts() || !OpenDisplayFonts(text, caption)) return false;
        hasNarrow = OpenNarrowFont(narrow);
        return true;
    }
};

RECT Desktop() {
    RECT desk{};
    // The rectangle of the model's desktop window, on which message boxes and help are laid out as
    // they would be on screen.
    GetWindowRect(GetDesktopWindow(), &desk);
    return desk;
}

// Paints a window of `rect` (model screen coordinates) and saves it magnified.
template <typename Paint>
bool SavePicture(const PictureFonts& fonts, const RECT& rect, const char* path, int scale, Paint paint) {
    // Painting happens at 1:1 on the canvas, offset by the rect's corner, and the whole canvas is
    // then stretched onto shown. A 100 by 50 window at scale 2 is saved as 200 by 100 pixels.
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0 || scale < 1) return false;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, w * scale, h * scale, 32, SDL_PIXELFORMAT_XRGB8888);
    bool saved = false;
    if (canvas && shown) {
        Painter painter(canvas, fonts.text, fonts.caption, {rect.left, rect.top});
        if (fonts.hasNarrow) painter.SetNarrowFont(&fonts.narrow);
        paint(painter);
        saved = SDL_BlitScaled(canvas, nullptr, shown, nullptr) == 0 && SDL_SaveBMP(shown, path) == 0;
    }
    // Both surfaces are freed on every path, including when only one of them was created.
    if (canvas) SDL_FreeSurface(canvas);
    if (shown) SDL_FreeSurface(shown);
    return saved;
}

}  // namespace

bool SaveWindowBitmap(HWND window, const char* path, int scale) {
    PictureFonts fonts;
    if (!IsWindow(window) || !fonts.Open()) return false;
    // The window's own rect, in model screen coordinates, gives both the picture's size and its
    // painting offset.
    return SavePicture(fonts, window->rect, path, scale, [&](Painter& painter) { painter.PaintWindow(window); });
}

bool SaveMessageBoxBitmap(const ScreenBox& box, const char* path, int scale) {
    PictureFonts fonts;
    if (!fonts.Open()) return false;
    Box shown = LayOutBox(fonts.text, fonts.caption, box.text, box.caption, box.style, Desktop());
    return SavePicture(fonts, shown.rect, path, scale, [&](Painter& painter) { PaintBox(painter, shown); });
}

bool SaveHelpBitmap(const char* helpText, const char* path, int scale) {
    PictureFonts fonts;
    if (!fonts.Open()) return false;
    HelpView help;
    help.Open(helpText, Desktop(), fonts.text.Height());
    return SavePicture(fonts, help.Rect(), path, scale, [&](Painter& painter) { help.Paint(painter); });
}
