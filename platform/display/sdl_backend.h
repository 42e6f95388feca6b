// The SDL backend: one desktop window the size of the model's desktop, into
// which every top-level window is painted.  A single surface keeps modal
// blocking, window order, icons and screenshots in one place, and matches
// the model's fixed desktop.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/display/font.h"
#include "platform/display/message_box_view.h"

class SdlBackend : public DisplayBackend {
public:
    ~SdlBackend() override;
    // Opens the window and the fonts; false when it cannot.
    bool Open();

    bool WaitForInput(HWND active) override;
    bool AnswerModal(HWND dialog) override;
    int MessageBox(HWND owner, const char* text, const char* caption, UINT style) override;
    void WindowChanged(HWND window) override;
    void ShowHelp(const char* text) override;
    void PollInput() override;

private:
    void Render();
    void RenderSoon();
    void Handle(const SDL_Event& event);
    void MouseDown(const SDL_MouseButtonEvent& e);
    void MouseUp(const SDL_MouseButtonEvent& e);
    void MouseMotion(const SDL_MouseMotionEvent& e);
    void Key(const SDL_KeyboardEvent& e);
    void Text(const char* utf8);
    bool HelpHandlesClick(int x, int y);
    void PaintHelp(class Painter& painter);
    bool WaitAndHandle(int timeoutMs);

    SDL_Window* window_ = nullptr;
    SDL_Surface* canvas_ = nullptr;
    DisplayFont text_;
    DisplayFont caption_;
    bool quit_ = false;
    unsigned paintedRevision_ = ~0u;
    Uint32 lastRender_ = 0;
    Uint32 lastPoll_ = 0;
    bool painting_ = false;
    bool dirty_ = true;
    // Mouse state: a caption being dragged, a button held down.
    HWND dragging_ = nullptr;
    int dragDx_ = 0, dragDy_ = 0;
    HWND pressed_ = nullptr;
    // The help window.
    bool helpOpen_ = false;
    std::vector<std::string> helpLines_;
    int helpTop_ = 0;
    // The message box being shown, if any.
    Box* box_ = nullptr;
};
