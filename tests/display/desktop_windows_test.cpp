// The display on SDL's offscreen video driver, driven through SDL's event
// queue as a desktop drives it: every top-level window is a desktop window
// of its own at the scale, titled with its caption; the caption is where the
// window manager drags it and a move it makes reaches the model; Alt+F4 and
// the system menu close the active window; a file dropped on the main window
// opens as an archive.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/display/display.h"
#include "platform/display/scale.h"
#include "platform/display/sdl_backend.h"
#include "platform/window_model.h"
#include "resources/dialog_ids.h"
#include "tests/ui/ui_session.h"

namespace {

TEST(DisplayScale, LargestThatKeepsTheBiggestDialogOnTheScreenUnlessNamed) {
    struct Case {
        int width, height;
        const char* named;
        int scale;
    } cases[] = {
        {1920, 1080, nullptr, 2}, {1920, 1040, "", 2},  // full HD, with or without a panel
        {1366, 768, nullptr, 2},  {1024, 768, nullptr, 1}, {640, 480, nullptr, 1},
        {2560, 1440, nullptr, 3}, {3840, 2160, nullptr, 5}, {320, 200, nullptr, 1},
        {1024, 768, "3", 3},      {1920, 1080, "1", 1},
        {1920, 1080, "0", 2},     {1920, 1080, "2x", 2},  {1920, 1080, "17", 2},  // ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseDisplayScale(c.width, c.height, c.named), c.scale)
            << c.width << "x" << c.height << " " << (c.named ? c.named : "(none)");
}

// The display with the modal loops answered by the test: a dialog's loop
// runs the next scripted action, everything else goes to the display.
class ScriptedDisplay : public DisplayBackend {
public:
    explicit ScriptedDisplay(SdlBackend* display) : display_(display) {}
    bool WaitForInput(HWND) override { return false; }
    bool AnswerModal(HWND dialog) override {
        if (actions.empty()) return false;
        auto action = std::move(actions.front());
        actions.pop_front();
        action(dialog);
        return true;
    }
    int MessageBox(HWND owner, const char* text, const char* caption, UINT style) override {
        return display_->MessageBox(owner, text, caption, style);
    }
    void WindowChanged(HWND window) override { display_->WindowChanged(window); }
    void WindowDestroyed(HWND window) override { display_->WindowDestroyed(window); }
    void ShowHelp(const char* text) override { display_->ShowHelp(text); }

    std::deque<std::function<void(HWND)>> actions;

private:
    SdlBackend* display_;
};

class DesktopWindows : public UiSession {
protected:
    void SetUp() override {
        UiSession::SetUp();
        Set("SDL_VIDEODRIVER", "offscreen");
        // The offscreen driver keeps the window surfaces itself; without this
        // SDL would load a GL driver to present them, which the tests have no
        // use for (and which leaves its own allocations behind).
        Set("SDL_FRAMEBUFFER_ACCELERATION", "0");
        Set("BRINDLEMOOR_SCALE", "2");
        Set("BRINDLEMOOR_HEADLESS", nullptr);
        ASSERT_TRUE(StartDisplay()) << DisplayProblem();
        display_ = RunningDisplay();
        ASSERT_NE(display_, nullptr);
        scripted_.emplace(display_);
        SetBackend(&*scripted_);
    }
    void OnDialog(std::function<void(HWND)> action) { scripted_->actions.push_back(std::move(action)); }
    void TearDown() override {
        StopDisplay();
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
        UiSession::TearDown();
    }
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Delivers an event as the display's loop would, then the messages it posted.
    void Send(const SDL_Event& e) {
        display_->Handle(e);
        test_driver::Pump();
    }
    // A key as SDL reports it: the key-down, then the text it typed, if any.
    void Key(SDL_Keycode key, Uint16 mod, const char* text = nullptr) {
        if (text) {
            SDL_Event typed{};
            typed.type = SDL_TEXTINPUT;
            SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
            SDL_PushEvent(&typed);  // queued behind the key, as SDL queues it
        }
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        down.key.keysym.mod = mod;
        display_->Handle(down);
        SDL_Event e;
        while (SDL_PollEvent(&e)) display_->Handle(e);
        test_driver::Pump();
    }
    SDL_Window* Host(HWND window) {
        display_->Render();
        return display_->HostOf(window);
    }

    SdlBackend* display_ = nullptr;
    std::optional<ScriptedDisplay> scripted_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DesktopWindows, EachTopLevelWindowIsADesktopWindowAtTheScaleTitledWithItsCaption) {
    const HWND main = OpenMainWindow();
    SDL_Window* mainHost = Host(main);
    ASSERT_NE(mainHost, nullptr);
    // The model's screen is the screen's work area at the scale.
    SDL_Rect work{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &work), 0);
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    EXPECT_EQ(screen.right - screen.left, work.w / 2);
    EXPECT_EQ(screen.bottom - screen.top, work.h / 2);

    HWND dialog = nullptr;
    OnDialog([&](HWND d) {
        dialog = d;
        SDL_Window* host = Host(d);
        ASSERT_NE(host, nullptr);
        EXPECT_NE(host, mainHost);
        EXPECT_FALSE(IsWindowEnabled(main));  // the modal dialog's owner
        const RECT r = test_driver::WindowRect(d);
        int w = 0, h = 0, x = 0, y = 0;
        SDL_GetWindowSize(host, &w, &h);
        SDL_GetWindowPosition(host, &x, &y);
        EXPECT_EQ(w, 2 * (r.right - r.left));
        EXPECT_EQ(h, 2 * (r.bottom - r.top));
        EXPECT_EQ(x, work.x + 2 * r.left);
        EXPECT_EQ(y, work.y + 2 * r.top);
        EXPECT_STREQ(SDL_GetWindowTitle(host), "Configure");
        EXPECT_EQ(SDL_GetWindowFlags(host) & SDL_WINDOW_BORDERLESS, SDL_WINDOW_BORDERLESS);

        // The caption is dragged by the window manager; its control-menu box
        // and the client area are ours.  Points are desktop pixels (scale 2).
        const int captionY = 2 * (kFrameWidth + kCaptionHeight / 2);
        const SDL_Point caption{w / 2, captionY}, controlBox{2 * (kFrameWidth + 4), captionY},
            client{w / 2, h / 2};
        EXPECT_EQ(HitTest(host, &caption, display_), SDL_HITTEST_DRAGGABLE);
        EXPECT_EQ(HitTest(host, &controlBox, display_), SDL_HITTEST_NORMAL);
        EXPECT_EQ(HitTest(host, &client, display_), SDL_HITTEST_NORMAL);
        EXPECT_EQ(HitTest(mainHost, &caption, display_), SDL_HITTEST_NORMAL);  // disabled under the dialog

        // The window manager moved it: the model follows, in model pixels.
        SDL_Event moved{};
        moved.type = SDL_WINDOWEVENT;
        moved.window.event = SDL_WINDOWEVENT_MOVED;
        moved.window.windowID = SDL_GetWindowID(host);
        moved.window.data1 = x + 60;
        moved.window.data2 = y + 40;
        Send(moved);
        const RECT after = test_driver::WindowRect(d);
        EXPECT_EQ(after.left, r.left + 30);
        EXPECT_EQ(after.top, r.top + 20);
        test_driver::Click(d, IDCANCEL);
    });
    test_driver::Click(main, kMainConfigure);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Host(dialog), nullptr);  // gone with its dialog
    // The title follows the caption (the quiet mode's percentage on the taskbar).
    SetWindowText(main, "Brindlemoor - 42%");
    EXPECT_STREQ(SDL_GetWindowTitle(Host(main)), "Brindlemoor - 42%");
}

TEST_F(DesktopWindows, AltF4AndTheSystemMenuCloseTheActiveDialogOnly) {
    const HWND main = OpenMainWindow();
    struct Case {
        const char* what;
        int clicks;  // on the control-menu box, before the keys (2: a double click)
        std::vector<std::pair<SDL_Keycode, Uint16>> keys;
        const char* text;  // typed after the keys
    } cases[] = {
        {"Alt+F4", 0, {{SDLK_F4, KMOD_LALT}}, nullptr},
        {"Alt+Space, then C", 0, {{SDLK_SPACE, KMOD_LALT}}, "c"},
        {"Alt+Space, Up to Close, Enter", 0, {{SDLK_SPACE, KMOD_LALT}, {SDLK_UP, 0}, {SDLK_RETURN, 0}}, nullptr},
        {"a click on the control-menu box, then C", 1, {}, "c"},
        {"a double click on the control-menu box", 2, {}, nullptr},
    };
    for (const Case& c : cases) {
        bool closed = false;
        OnDialog([&](HWND d) {
            ASSERT_EQ(GetActiveWindow(), d);
            if (c.clicks) {
                // Desktop pixels at scale 2, inside the box at the caption's left end.
                SDL_Event down{};
                down.type = SDL_MOUSEBUTTONDOWN;
                down.button.windowID = SDL_GetWindowID(Host(d));
                down.button.button = SDL_BUTTON_LEFT;
                down.button.clicks = static_cast<Uint8>(c.clicks);
                down.button.x = 2 * (kFrameWidth + 4);
                down.button.y = 2 * (kFrameWidth + kCaptionHeight / 2);
                Send(down);
            }
            for (const auto& [key, mod] : c.keys) Key(key, mod);
            if (c.text) Key(static_cast<SDL_Keycode>(c.text[0]), 0, c.text);
            closed = !IsWindow(d) || d->ended;
            if (!closed) test_driver::Click(d, IDCANCEL);
        });
        test_driver::Click(main, kMainConfigure);
        EXPECT_TRUE(closed) << c.what;
        EXPECT_TRUE(IsWindow(main)) << c.what;
    }
}

TEST_F(DesktopWindows, AFileDroppedOnTheMainWindowOpensAsAnArchive) {
    drives_.Write(drives_.C("arcs/Some.ZIP"), test_archives::BuildZip({{"one.txt", "1"}, {"two.txt", "22"}}));
    const HWND main = OpenMainWindow();
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.windowID = SDL_GetWindowID(Host(main));
    drop.drop.file = SDL_strdup(drives_.C("arcs/Some.ZIP").c_str());
    Send(drop);
    ASSERT_TRUE(CurrentArchive.isOpen);
    EXPECT_EQ(CurrentArchive.memberCount, 2);
    EXPECT_TRUE(test_driver::Enabled(main, kMainGo));
}

}  // namespace
