// The SDL backend: every top-level window of the window model is a window of
// its own on the user's desktop, drawn by us (caption, frame, control-menu
// box) at an integer scale, without the window manager's decoration.  The
// model's screen is the real screen's work area divided by the scale, so
// the model's placement (centring, "a quarter down the screen") lands where
// it says on the real screen.  Message boxes and the help window are windows
// of their own too.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/display/font.h"
#include "platform/display/help_view.h"
#include "platform/display/message_box_view.h"
#include "platform/display/system_menu.h"

// One window on the user's desktop.  `canvas` holds the window at the
// model's size; it is shown magnified by the scale.
struct HostWindow {
    HostWindow() = default;
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow();

    SDL_Window* window = nullptr;
    SDL_Surface* canvas = nullptr;
    RECT placed{};      // the model rectangle the window was last placed at
    std::string title;  // as last given to the window manager
    bool minimized = false;
    bool shown = false;
};

// Where a desktop window may be dragged by the window manager: our caption,
// except its control-menu and minimise boxes, which we handle ourselves.
SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* area, void* backend);

class SdlBackend : public DisplayBackend {
public:
    ~SdlBackend() override;
    // Opens the fonts, measures the screen and chooses the scale; false when
    // it cannot.
    bool Open();

    bool WaitForInput(HWND active) override;
    bool AnswerModal(HWND dialog) override;
    int MessageBox(HWND owner, const char* text, const char* caption, UINT style) override;
    void WindowChanged(HWND window) override;
    void WindowDestroyed(HWND window) override;
    void ShowHelp(const char* text) override;
    void PollInput() override;

    int Scale() const { return scale_; }
    // The desktop window showing a top-level window of the model, or null.
    SDL_Window* HostOf(HWND window) const;
    // Handles one event as the waiting loops do (tests push events through it).
    void Handle(const SDL_Event& event);
    // Brings every window up to date with the model and paints it.
    void Render();

private:
    friend SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point*, void*);

    enum class Target { kNone, kModel, kBox, kHelp };
    Target Find(Uint32 windowId, HWND* model) const;
    HostWindow* Place(HostWindow& host, const RECT& rect, const std::string& title, HWND owner, bool minimized);
    void Present(HostWindow& host, const RECT& rect, void (*paint)(SdlBackend&, class Painter&, void*), void* data);
    void Sync();
    void SyncCursor();
    POINT ToModel(const RECT& rect, int x, int y) const;
    bool CaptionAt(HWND top, POINT p) const;

    void RenderSoon();
    bool WaitAndHandle(int timeoutMs);
    void WindowEvent(const SDL_WindowEvent& e);
    void MouseDown(HWND top, const SDL_MouseButtonEvent& e);
    void MouseUp(HWND top, const SDL_MouseButtonEvent& e);
    void MouseMotion(HWND top, const SDL_MouseMotionEvent& e);
    void Wheel(HWND top, const SDL_MouseWheelEvent& e);
    void Key(const SDL_KeyboardEvent& e);
    void Text(const char* utf8);
    void Drop(const SDL_DropEvent& e);
    bool SystemCommand(HWND top, WPARAM command);
    bool HelpEvent(const SDL_Event& e);
    void CloseHelp();

    DisplayFont text_;
    DisplayFont caption_;
    DisplayFont narrow_;
    bool hasNarrow_ = false;
    SDL_Rect screen_{0, 0, 640, 480};  // the work area, in desktop pixels
    int scale_ = 1;
    SDL_Surface* icon_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hourglass_ = nullptr;
    HCURSOR shownCursor_ = 0;
    bool quit_ = false;
    unsigned paintedRevision_ = ~0u;
    Uint32 lastRender_ = 0;
    Uint32 lastPoll_ = 0;
    bool painting_ = false;
    bool dirty_ = true;
    HWND lastActive_ = nullptr;
    std::map<HWND, std::unique_ptr<HostWindow>> hosts_;
    HWND pressed_ = nullptr;  // a button held down
    SystemMenu menu_;
    HWND moving_ = nullptr;   // a window moved with the arrow keys (system menu's Move)
    HelpView help_;
    HostWindow helpHost_;
    Box* box_ = nullptr;      // the message box being shown
    HostWindow* boxHost_ = nullptr;
};

// The display in use, or null when none is open (tests drive it through
// Handle and look at its windows).
SdlBackend* RunningDisplay();
