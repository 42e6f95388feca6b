#include "platform/display/sdl_backend.h"

#include <algorithm>
#include <cctype>

#include "platform/controls.h"
#include "platform/controls/control_procs.h"
#include "platform/display/keyboard.h"
#include "platform/drop_files.h"
#include "platform/display/message_box_view.h"
#include "platform/display/painter.h"
#include "platform/display/pictures.h"
#include "platform/window_model.h"

namespace {

// Idle waits are short so that a closed window or a change made outside the
// loop shows soon; renders during long work are spaced out.
constexpr int kWaitSliceMs = 100;
constexpr Uint32 kPollEveryMs = 15;
constexpr Uint32 kRenderEveryMs = 40;

const char* FontPath(const char* name) {
    static std::string path;
    path = std::string("/usr/share/wine/fonts/") + name;
    return path.c_str();
}
constexpr const char* kFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The top-level window a click at a screen point reaches: its own window
// for a control, the owner for an icon's title.
HWND TopOf(HWND w) {
    if (!w) return nullptr;
    HWND top = window_model::DialogOf(w);
    if (top && top->className == "IconTitle" && IsWindow(top->owner)) return top->owner;
    return top;
}

RECT ClientScreenRect(HWND top) {
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    RECT client{};
    GetClientRect(top, &client);
    return {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

bool TakesFocus(HWND control) {
    if (control->style & WS_TABSTOP) return true;
    LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_BUTTON | DLGC_WANTCHARS | DLGC_HASSETSEL)) != 0 || control->className == "Edit";
}

bool IsButtonLike(HWND c) {
    return c->className == "BorBtn" || c->className == "BorCheck" || c->className == "BorRadio" ||
           c->className == "Button";
}

}  // namespace

SdlBackend::~SdlBackend() {
    if (canvas_) SDL_FreeSurface(canvas_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlBackend::Open() {
    if (!text_.Open(FontPath("ms_sans_serif.ttf"), 0, kFallback, 10)) return false;
    if (!caption_.Open(FontPath("system.ttf"), 0, kFallbackBold, 10)) return false;
    RECT desk{};
    GetWindowRect(GetDesktopWindow(), &desk);
    int w = desk.right - desk.left, h = desk.bottom - desk.top;
    window_ = SDL_CreateWindow("Brindlemoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    if (!window_) return false;
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!canvas_) return false;
    SDL_StartTextInput();
    Render();
    return true;
}

void SdlBackend::Render() {
    if (painting_ || !canvas_) return;
    painting_ = true;
    Painter painter(canvas_, text_, caption_);
    painter.PaintModel();
    if (helpOpen_) PaintHelp(painter);
    if (box_) PaintBox(painter, canvas_, *box_);
    if (SDL_Surface* screen = SDL_GetWindowSurface(window_)) {
        SDL_BlitSurface(canvas_, nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(window_);
    }
    paintedRevision_ = window_model::Revision();
    lastRender_ = SDL_GetTicks();
    dirty_ = false;
    painting_ = false;
}

void SdlBackend::RenderSoon() {
    if (dirty_ || paintedRevision_ != window_model::Revision()) {
        if (SDL_GetTicks() - lastRender_ >= kRenderEveryMs) Render();
    }
}

bool SdlBackend::WaitAndHandle(int timeoutMs) {
    if (dirty_ || paintedRevision_ != window_model::Revision()) Render();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeoutMs)) {
        Handle(e);
        while (SDL_PollEvent(&e)) Handle(e);
    }
    return !quit_;
}

bool SdlBackend::WaitForInput(HWND) { return WaitAndHandle(kWaitSliceMs); }

bool SdlBackend::AnswerModal(HWND) { return WaitAndHandle(kWaitSliceMs); }

void SdlBackend::PollInput() {
    if (painting_ || box_) return;
    Uint32 now = SDL_GetTicks();
    if (now - lastPoll_ < kPollEveryMs) return;
    lastPoll_ = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    RenderSoon();
}

void SdlBackend::WindowChanged(HWND) {
    // Long work that never yields still shows its progress.
    if (!painting_ && !box_) RenderSoon();
}

void SdlBackend::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        dirty_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) MouseDown(e.button);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) MouseUp(e.button);
        break;
    case SDL_MOUSEMOTION:
        MouseMotion(e.motion);
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        if (helpOpen_) {
            helpTop_ = std::max(0, helpTop_ - 3 * e.wheel.y);
            dirty_ = true;
            break;
        }
        HWND w = WindowFromPoint({x, y});
        if (w && w->className == "ListBox" && TopOf(w)->enabled) {
            int top = static_cast<int>(SendMessage(w, LB_GETTOPINDEX, 0, 0)) - e.wheel.y;
            SendMessage(w, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, top)), 0);
        }
        break;
    }
    case SDL_KEYDOWN:
        Key(e.key);
        break;
    case SDL_TEXTINPUT:
        Text(e.text.text);
        break;
    case SDL_DROPFILE: {
        // A file dropped from the desktop goes to the window under the mouse
        // when it takes dropped files.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        HWND top = TopOf(WindowFromPoint({x, y}));
        if (e.drop.file && top && top->enabled && AcceptsDroppedFiles(top)) {
            PostMessage(top, WM_DROPFILES, NewDrop({e.drop.file}), 0);
        } else if (e.drop.file) {
            MessageBeep(0);
        }
        SDL_free(e.drop.file);
        break;
    }
    default:
        break;
    }
}

void SdlBackend::MouseDown(const SDL_MouseButtonEvent& e) {
    if (HelpHandlesClick(e.x, e.y)) return;
    HWND hit = WindowFromPoint({e.x, e.y});
    HWND top = TopOf(hit);
    if (!hit || !top || top == GetDesktopWindow()) return;
    if (!top->enabled) {
        // A window with a modal dialog (or an extraction) running over it.
        MessageBeep(0);
        return;
    }
    if (GetActiveWindow() != top) SetActiveWindow(top);
    if (top->minimized) {
        if (e.clicks >= 2) PostMessage(top, WM_SYSCOMMAND, SC_RESTORE, 0);
        return;
    }
    if (hit == top) {
        // The frame: the caption bar moves the window; its boxes close or minimise it.
        RECT client = ClientScreenRect(top);
        if (e.y >= client.top || (top->style & WS_CAPTION) != WS_CAPTION) return;
        RECT outer = top->rect;
        int barLeft = outer.left + kFrameWidth, barRight = outer.right - kFrameWidth;
        if ((top->style & WS_SYSMENU) && e.x < barLeft + kCaptionHeight) {
            if (e.clicks >= 2) PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        }
        if ((top->style & WS_MINIMIZEBOX) && e.x >= barRight - kCaptionHeight) {
            PostMessage(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            return;
        }
        dragging_ = top;
        dragDx_ = e.x - outer.left;
        dragDy_ = e.y - outer.top;
        return;
    }
    if (!hit->enabled) return;
    SDL_Keymod mod = SDL_GetModState();
    window_model::SetModifiers((mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0);
    RECT r{};
    GetWindowRect(hit, &r);
    int x = e.x - r.left, y = e.y - r.top;
    if (IsButtonLike(hit)) {
        if (hit->className == "BorBtn" && (hit->style & BBS_BITMAP)) return;
        if (TakesFocus(hit)) SetFocus(hit);
        SendMessage(hit, BM_SETSTATE, TRUE, 0);
        pressed_ = hit;
    } else if (hit->className == "Edit") {
        SetFocus(hit);
        int at = EditIndexAt(hit, text_, x);
        SendMessage(hit, EM_SETSEL, 0, MAKELPARAM(static_cast<WORD>(at), static_cast<WORD>(at)));
        window_model::Touch(hit);
    } else if (hit->className == "ListBox") {
        if (ListHasScrollBar(hit) && x >= r.right - r.left - kListScrollWidth) {
            int rows = std::max(1, (r.bottom - r.top) / kFontCellHeight);
            int count = static_cast<int>(SendMessage(hit, LB_GETCOUNT, 0, 0));
            int top = static_cast<int>(SendMessage(hit, LB_GETTOPINDEX, 0, 0));
            int height = r.bottom - r.top;
            int arrow = std::min(kListScrollWidth, height / 2);
            if (y < arrow) top -= 1;
            else if (y >= height - arrow) top += 1;
            else top += y < height / 2 ? -rows : rows;
            top = std::clamp(top, 0, std::max(0, count - rows));
            SendMessage(hit, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
            return;
        }
        SetFocus(hit);
        PostMessage(hit, e.clicks >= 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, 0,
                    MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    } else if (hit->className == "ScrollBar") {
        PostMessage(hit, WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
}

void SdlBackend::MouseUp(const SDL_MouseButtonEvent& e) {
    dragging_ = nullptr;
    HWND button = pressed_;
    pressed_ = nullptr;
    if (!button || !IsWindow(button)) return;
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    RECT r{};
    GetWindowRect(button, &r);
    // The click counts only when the button is let go over the button.
    if (Inside(r, e.x, e.y) && button->enabled) PostMessage(button, WM_LBUTTONUP, 0, 0);
}

void SdlBackend::MouseMotion(const SDL_MouseMotionEvent& e) {
    if (dragging_ && IsWindow(dragging_) && (e.state & SDL_BUTTON_LMASK)) {
        SetWindowPos(dragging_, nullptr, e.x - dragDx_, e.y - dragDy_, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    } else if (pressed_ && IsWindow(pressed_)) {
        // A held button looks pressed only while the mouse is over it.
        RECT r{};
        GetWindowRect(pressed_, &r);
        bool over = Inside(r, e.x, e.y);
        bool shown = (SendMessage(pressed_, BM_GETSTATE, 0, 0) & 0x4) != 0;
        if (over != shown) SendMessage(pressed_, BM_SETSTATE, over, 0);
    }
}

void SdlBackend::Key(const SDL_KeyboardEvent& e) {
    SDL_Keymod mod = static_cast<SDL_Keymod>(e.keysym.mod);
    bool shift = (mod & KMOD_SHIFT) != 0, control = (mod & KMOD_CTRL) != 0, alt = (mod & KMOD_ALT) != 0;
    if (helpOpen_) {
        int page = 20;
        switch (e.keysym.sym) {
        case SDLK_ESCAPE: helpOpen_ = false; break;
        case SDLK_UP: helpTop_ = std::max(0, helpTop_ - 1); break;
        case SDLK_DOWN: ++helpTop_; break;
        case SDLK_PAGEUP: helpTop_ = std::max(0, helpTop_ - page); break;
        case SDLK_PAGEDOWN: helpTop_ += page; break;
        default: return;
        }
        helpTop_ = std::min(helpTop_, std::max(0, static_cast<int>(helpLines_.size()) - page));
        dirty_ = true;
        return;
    }
    if ((mod & KMOD_ALT) && e.keysym.sym == SDLK_F4) {
        // Alt+F4: the active window's Close command.
        HWND active = GetActiveWindow();
        if (active && active->enabled) PostMessage(active, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    // Characters come from the text events; a key-down is posted only for
    // keys that type none (see keyboard.h).
    SDL_Event next;
    bool textFollows = SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) > 0;
    KeyMessage message = KeyDownMessage(e.keysym.sym, e.keysym.mod, textFollows);
    if (!message.message) return;
    window_model::SetModifiers(shift, control, message.message == WM_SYSKEYDOWN || alt);
    HWND target = GetFocus();
    HWND active = GetActiveWindow();
    if (!target || (active && window_model::DialogOf(target) != active)) target = active;
    if (!target) return;
    PostMessage(target, message.message, message.key, 0);
}

void SdlBackend::Text(const char* utf8) {
    HWND target = GetFocus();
    if (!target) return;
    window_model::SetModifiers(false, false, false);
    for (char c : TextCharacters(utf8, static_cast<Uint16>(SDL_GetModState()))) {
        PostMessage(target, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
}

// --- Help --------------------------------------------------------------------

namespace {
constexpr RECT kHelpRect{60, 40, 580, 440};
RECT HelpClient() {
    return {kHelpRect.left + kFrameWidth, kHelpRect.top + kFrameWidth + kCaptionHeight, kHelpRect.right - kFrameWidth,
            kHelpRect.bottom - kFrameWidth};
}
}  // namespace

void SdlBackend::ShowHelp(const char* text) {
    helpLines_.clear();
    helpTop_ = 0;
    helpOpen_ = text && *text;
    if (helpOpen_) {
        std::string line;
        for (const char* p = text; *p; ++p) {
            if (*p == '\n') {
                helpLines_.push_back(line);
                line.clear();
            } else if (*p == '\t') {
                line += "    ";
            } else if (*p != '\r') {
                line += *p;
            }
        }
        if (!line.empty()) helpLines_.push_back(line);
    }
    dirty_ = true;
    if (window_) Render();
}

bool SdlBackend::HelpHandlesClick(int x, int y) {
    if (!helpOpen_ || !Inside(kHelpRect, x, y)) return false;
    RECT client = HelpClient();
    if (y < client.top && x < kHelpRect.left + kFrameWidth + kCaptionHeight) {
        helpOpen_ = false;
    } else if (y >= client.top) {
        int page = (client.bottom - client.top) / text_.Height() - 1;
        helpTop_ += y < (client.top + client.bottom) / 2 ? -page : page;
        helpTop_ = std::clamp(helpTop_, 0, std::max(0, static_cast<int>(helpLines_.size()) - page));
    }
    dirty_ = true;
    return true;
}

void SdlBackend::PaintHelp(Painter& painter) {
    RECT client = painter.Frame(kHelpRect, "Brindlemoor Help", true, true, false);
    painter.Fill(client, kColourLight);
    RECT text{client.left + 6, client.top + 4, client.right - 6, client.bottom - 4};
    painter.Clip(&text);
    int y = text.top;
    for (size_t i = static_cast<size_t>(helpTop_); i < helpLines_.size() && y < text.bottom; ++i) {
        painter.Label({text.left, y, text.right, y + painter.TextFont().Height()}, helpLines_[i], kColourBlack, 0,
                      false, false);
        y += painter.TextFont().Height();
    }
    painter.Clip(nullptr);
}

// --- Message boxes -----------------------------------------------------------------

int SdlBackend::MessageBox(HWND, const char* text, const char* caption, UINT style) {
    RECT desk{};
    GetWindowRect(GetDesktopWindow(), &desk);
    Box box = LayOutBox(text_, caption_, text, caption, style, desk);
    const int buttons = static_cast<int>(box.choices.size());
    Box* outer = box_;
    box_ = &box;
    Render();
    while (!box.result && !quit_) {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, kWaitSliceMs)) continue;
        switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            for (size_t i = 0; i < box.choices.size(); ++i) {
                if (Inside(box.choices[i].rect, e.button.x, e.button.y)) {
                    box.pressed = static_cast<int>(i);
                    box.focus = static_cast<int>(i);
                }
            }
            if (box.pressed < 0 && e.button.y >= box.rect.top && e.button.y < box.rect.top + kFrameWidth + kCaptionHeight &&
                Inside(box.rect, e.button.x, e.button.y)) {
                dragDx_ = e.button.x - box.rect.left;
                dragDy_ = e.button.y - box.rect.top;
                box.pressed = -2;  // moving the box by its caption
            }
            break;
        case SDL_MOUSEMOTION:
            if (box.pressed == -2 && (e.motion.state & SDL_BUTTON_LMASK)) {
                int dx = e.motion.x - dragDx_ - box.rect.left, dy = e.motion.y - dragDy_ - box.rect.top;
                auto move = [&](RECT& r) { r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; };
                move(box.rect);
                for (auto& c : box.choices) move(c.rect);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (box.pressed >= 0 && Inside(box.choices[static_cast<size_t>(box.pressed)].rect, e.button.x, e.button.y)) {
                box.result = box.choices[static_cast<size_t>(box.pressed)].id;
            }
            box.pressed = -1;
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) {
                box.result = box.choices[static_cast<size_t>(box.focus)].id;
            } else if (k == SDLK_ESCAPE && (style & MB_TYPEMASK) != MB_YESNO) {
                box.result = box.choices.back().id;
            } else if (k == SDLK_TAB || k == SDLK_LEFT || k == SDLK_RIGHT) {
                box.focus = (box.focus + 1) % buttons;
            } else if ((style & MB_TYPEMASK) == MB_YESNO && (k == SDLK_y || k == SDLK_n)) {
                box.result = k == SDLK_y ? IDYES : IDNO;
            } else if ((style & MB_TYPEMASK) == MB_RETRYCANCEL && k == SDLK_r) {
                box.result = IDRETRY;
            }
            break;
        }
        default:
            break;
        }
        Render();
    }
    box_ = outer;
    dirty_ = true;
    if (!box.result) box.result = box.choices[static_cast<size_t>(box.focus)].id;  // the display was closed
    return box.result;
}
