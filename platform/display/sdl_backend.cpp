/*
 * Each visible top-level window of the window model gets a borderless SDL window, called its host.
 * The host's canvas is the window's own size in model pixels; it is painted by Painter and
 * stretched by the integer scale_ onto the screen. SDL events are turned into window-model
 * messages. Caption drags are left to the window manager through HitTest, while clicks, keys,
 * text, wheel and dropped files go to the control they concern. Render is re-entry guarded and is
 * triggered by the dirty_ flag, a changed model revision or a changed cursor. The help window and
 * message boxes have hosts of their own, and MessageBox runs its own event loop that saves and
 * restores box_ and boxHost_.
 */
#include "platform/display/sdl_backend.h"

#include <algorithm>
#include <cstdlib>

#include "platform/controls.h"
#include "platform/controls/control_procs.h"
#include "platform/dialog_template.h"
#include "platform/display/keyboard.h"
#include "platform/display/message_box_view.h"
#include "platform/display/painter.h"
#include "platform/display/pictures.h"
#include "platform/display/scale.h"
#include "platform/drop_files.h"
#include "platform/window_model.h"

namespace {

// Idle waits are short so that a change made outside the loop shows soon;
// renders during long work are spaced out.
constexpr int kWaitSliceMs = 100;
// PollInput drains events at most once per this interval, so frequent calls from long work stay
// cheap.
constexpr Uint32 kPollEveryMs = 15;
// RenderSoon leaves at least this long between renders, so progress updates during long work do
// not flood the screen.
constexpr Uint32 kRenderEveryMs = 40;
// How far one arrow key moves a window in the system menu's Move.
constexpr int kMoveStep = 8;


// A top-level window of the model that is a window on the desktop (icon
// titles belong to the emulated screen of old and are not shown).
bool ShownOnDesktop(HWND w) {
    // Any window failing this test has its host hidden by Sync. This covers dead, hidden and child
    // windows, and the desktop itself.
    return IsWindow(w) && !w->parent && w != GetDesktopWindow() && w->className != "IconTitle" && w->visible;
}


// The control of a top-level window under a screen point, else the window.
HWND HitIn(HWND top, POINT p) {
    // A minimised window answers for itself, so clicks never reach its controls.
    if (top->minimized) return top;
    // The point is in model screen coordinates. The first visible child, in child order, whose
    // screen rect holds the point wins.
    for (HWND child : top->children) {
        RECT r{};
        GetWindowRect(child, &r);
        if (child->visible && PtInRect(&r, p)) return child;
    }
    return top;
}

bool TakesFocus(HWND control) {
    // A control takes focus if it is a tab stop. Otherwise its WM_GETDLGCODE answer must claim
    // button, character or selection handling, or the control must be an Edit.
    if (control->style & WS_TABSTOP) return true;
    LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_BUTTON | DLGC_WANTCHARS | DLGC_HASSETSEL)) != 0 || control->className == "Edit";
}

// Where typed keys and characters go: the focus, when it lies in the active
// window, else the active window itself; null when there is none.
HWND KeyboardTarget() {
    HWND active = GetActiveWindow();
    HWND target = GetFocus();
    // If the focus belongs to some other window's dialog, keys go to the active window instead.
    if (!target || (active && window_model::DialogOf(target) != active)) target = active;
    return target;
}

bool IsButtonLike(HWND c) {
    return c->className == "BorBtn" || c->className == "BorCheck" || c->className == "BorRadio" ||
           c->className == "Button";
}

}  // namespace

// The canvas is freed before the window that presents it.
HostWindow::~HostWindow() {
    if (canvas) SDL_FreeSurface(canvas);
    if (window) SDL_DestroyWindow(window);
}

// SDL calls this to ask whether a point of a host window is a drag area. Only the caption bar,
// outside its boxes, returns DRAGGABLE, so the window manager moves the window and reports
// SDL_WINDOWEVENT_MOVED. While the system menu or a keyboard Move is active, nothing is draggable.
SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* area, void* data) {
    auto* self = static_cast<SdlBackend*>(data);
    if (self->menu_.IsOpen() || self->moving_) return SDL_HITTEST_NORMAL;
    HWND model = nullptr;
    RECT rect{};
    bool controlBox = true, minimizeBox = false;
    switch (self->Find(SDL_GetWindowID(window), &model)) {
    case SdlBackend::Target::kModel:
        // Disabled windows (with a modal dialog over them), minimised windows and windows without
        // a full caption cannot be dragged.
        if (!model->enabled || model->minimized || (model->style & WS_CAPTION) != WS_CAPTION) return SDL_HITTEST_NORMAL;
        rect = model->rect;
        controlBox = (model->style & WS_SYSMENU) != 0;
        minimizeBox = (model->style & WS_MINIMIZEBOX) != 0;
        break;
    case SdlBackend::Target::kBox:
        rect = self->box_->rect;
        // A message box has no control box, so CaptionPartAt counts that corner as caption.
        controlBox = false;
        break;
    case SdlBackend::Target::kHelp:
        rect = self->help_.Rect();
        break;
    default:
        return SDL_HITTEST_NORMAL;
    }
    // SDL gives the point in screen pixels of the host. Dividing by scale_ turns it into model
    // pixels relative to the window. For example, (31, 9) at scale 2 becomes (15, 4).
    const POINT p{area->x / self->scale_, area->y / self->scale_};
    return CaptionPartAt(p, rect.right - rect.left, controlBox, minimizeBox) == CaptionPart::kCaption
               ? SDL_HITTEST_DRAGGABLE
               : SDL_HITTEST_NORMAL;
}

SdlBackend::~SdlBackend() {
    // Clearing hosts_ first lets each HostWindow destructor free its canvas and SDL window before
    // the icon and cursors go.
    hosts_.clear();
    if (icon_) SDL_FreeSurface(icon_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (hourglass_) SDL_FreeCursor(hourglass_);
}

bool SdlBackend::Open() {
    if (!OpenDisplayFonts(text_, caption_)) return false;
    hasNarrow_ = OpenNarrowFont(narrow_);
    // The usable bounds leave out panels such as taskbars. If they fail or come back empty, the
    // full display bounds are used instead. Open fails only if both calls fail.
    if (SDL_GetDisplayUsableBounds(0, &screen_) != 0 || screen_.w <= 0 || screen_.h <= 0) {
        if (SDL_GetDisplayBounds(0, &screen_) != 0) return false;
    }
    scale_ = ChooseDisplayScale(screen_.w, screen_.h, std::getenv("BRINDLEMOOR_SCALE"));
    // The model desktop is measured in model pixels. For example, 1920 x 1040 at scale 2 gives 960
    // x 520.
    SetDesktopSize(screen_.w / scale_, screen_.h / scale_);
    // The 16 x 16 program picture is drawn at scale 2 to fill the 32 x 32 icon. Filling with 0
    // first gives alpha 0, so transparent picture pixels stay transparent.
    icon_ = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    if (icon_) {
        SDL_FillRect(icon_, nullptr, 0);
        DrawPicture(icon_, 0, 0, ProgramIcon(), 2, false);
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hourglass_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    // Closing the last host must not end the loop by itself. Only SDL_QUIT sets quit_, and window
    // closes become SC_CLOSE messages for the model.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click that focuses a host is also delivered as a mouse event, so one click both activates
    // a window and presses what is under it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Turns text input on so that typed characters arrive as SDL_TEXTINPUT events for Text.
    SDL_StartTextInput();
    Render();
    return true;
}

SDL_Window* SdlBackend::HostOf(HWND window) const {
    auto it = hosts_.find(window);
    return it == hosts_.end() ? nullptr : it->second->window;
}

SdlBackend::Target SdlBackend::Find(Uint32 id, HWND* model) const {
    for (const auto& [hwnd, host] : hosts_) {
        // A host whose model window is already gone matches nothing here.
        if (host->window && SDL_GetWindowID(host->window) == id && IsWindow(hwnd)) {
            *model = hwnd;
            return Target::kModel;
        }
    }
    // Model hosts are searched first, then the message box, then help.
    if (boxHost_ && boxHost_->window && SDL_GetWindowID(boxHost_->window) == id) return Target::kBox;
    if (helpHost_.window && SDL_GetWindowID(helpHost_.window) == id) return Target::kHelp;
    return Target::kNone;
}

// Integer division maps each block of scale_ screen pixels to one model pixel. For example, x = 7
// at scale 2 lands at rect.left + 3.
POINT SdlBackend::ToModel(const RECT& rect, int x, int y) const { return {rect.left + x / scale_, rect.top + y / scale_}; }

HostWindow* SdlBackend::Place(HostWindow& host, const RECT& rect, const std::string& title, HWND owner,
                              bool minimized) {
    // The size is clamped to at least 1, so neither the SDL window nor the canvas is ever
    // zero-sized.
    int w = std::max(1, rect.right - rect.left), h = std::max(1, rect.bottom - rect.top);
    if (!host.window) {
        // The window is created borderless, because Painter draws the frame and caption itself. It
        // starts hidden and is shown below only after it has a canvas.
        host.window = SDL_CreateWindow(title.c_str(), screen_.x + rect.left * scale_, screen_.y + rect.top * scale_,
                                       w * scale_, h * scale_, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
        if (!host.window) return nullptr;
        SDL_SetWindowHitTest(host.window, HitTest, this);
        if (icon_) SDL_SetWindowIcon(host.window, icon_);
        // Owned windows stay above their owner.
        if (SDL_Window* above = HostOf(owner)) SDL_SetWindowModalFor(host.window, above);
        host.title = title;
        host.placed = rect;
    }
    // A new size resizes the window and drops the canvas, so it is recreated at the new size
    // below. On first creation placed equals rect, so nothing is resized.
    if (host.placed.right - host.placed.left != w || host.placed.bottom - host.placed.top != h) {
        SDL_SetWindowSize(host.window, w * scale_, h * scale_);
        if (host.canvas) SDL_FreeSurface(host.canvas);
        host.canvas = nullptr;
    }
    // While minimised, the window manager owns the position. Only restored windows are moved to
    // follow the model.
    if (!minimized && (host.placed.left != rect.left || host.placed.top != rect.top)) {
        SDL_SetWindowPosition(host.window, screen_.x + rect.left * scale_, screen_.y + rect.top * scale_);
    }
    host.placed = rect;
    if (host.title != title) {
        SDL_SetWindowTitle(host.window, title.c_str());
        host.title = title;
    }
    // The canvas is the unscaled model size; Present stretches it to the window.
    if (!host.canvas) host.canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!host.shown) {
        SDL_ShowWindow(host.window);
        host.shown = true;
    }
    if (minimized != host.minimized) {
        if (minimized) {
            SDL_MinimizeWindow(host.window);
        } else {
            SDL_RestoreWindow(host.window);
        }
        host.minimized = minimized;
    }
    // Null when the canvas could not be created; callers then skip painting that host.
    return host.canvas ? &host : nullptr;
}

void SdlBackend::Present(HostWindow& host, const RECT& rect, void (*paint)(SdlBackend&, Painter&, void*), void* data) {
    // A new Painter is made for each present. It gets the narrow font only if OpenNarrowFont
    // succeeded in Open.
    Painter painter(host.canvas, text_, caption_, {rect.left, rect.top});
    if (hasNarrow_) painter.SetNarrowFont(&narrow_);
    paint(*this, painter, data);
    SDL_Surface* screen = SDL_GetWindowSurface(host.window);
    if (!screen) return;
    // At scale 1 the canvas is copied as it is. Otherwise it is stretched to the window surface,
    // which is w*scale_ by h*scale_.
    if (scale_ == 1) {
        SDL_BlitSurface(host.canvas, nullptr, screen, nullptr);
    } else {
        SDL_BlitScaled(host.canvas, nullptr, screen, nullptr);  // nearest pixel: every pixel stays sharp
    }
    SDL_UpdateWindowSurface(host.window);
}

void SdlBackend::Sync() {
    for (HWND top : window_model::TopLevelWindows()) {
        if (!ShownOnDesktop(top)) continue;
        // operator[] creates an empty slot for a window that has no host yet, and the next line
        // fills it.
        auto& host = hosts_[top];
        if (!host) host = std::make_unique<HostWindow>();
        // A minimised window is placed by its restored rect, so its host keeps the restored size
        // and content.
        const RECT& rect = top->minimized ? top->restoredRect : top->rect;
        if (!Place(*host, rect, top->text, top->owner, top->minimized)) continue;
        Present(*host, rect,
                [](SdlBackend& self, Painter& painter, void* data) {
                    HWND w = static_cast<HWND>(data);
                    painter.PaintWindow(w);
                    if (self.menu_.Window() == w) self.menu_.Paint(painter);
                },
                top);
    }
    // Hosts of windows that are now hidden are hidden as well. Destroyed windows lose their hosts
    // in WindowDestroyed instead.
    for (auto& [hwnd, host] : hosts_) {
        if (host->shown && !ShownOnDesktop(hwnd)) {
            SDL_HideWindow(host->window);
            host->shown = false;
        }
    }
    if (help_.IsOpen()) {
        if (Place(helpHost_, help_.Rect(), "Brindlemoor Help", nullptr, false)) {
            Present(helpHost_, help_.Rect(), [](SdlBackend& self, Painter& p, void*) { self.help_.Paint(p); }, nullptr);
        }
    } else if (helpHost_.shown) {
        SDL_HideWindow(helpHost_.window);
        helpHost_.shown = false;
    }
    // The box is tied to the active window so that it stays above it. boxHost_ is set only while
    // MessageBox is running.
    if (box_ && boxHost_ && Place(*boxHost_, box_->rect, box_->caption, GetActiveWindow(), false)) {
        Present(*boxHost_, box_->rect, [](SdlBackend& self, Painter& p, void*) { PaintBox(p, *self.box_); }, nullptr);
    }
    HWND active = GetActiveWindow();
    // The host is raised only when the active window changes, so the user's own stacking is not
    // undone on every render.
    if (active != lastActive_) {
        if (SDL_Window* w = HostOf(active)) SDL_RaiseWindow(w);
        lastActive_ = active;
    }
    SyncCursor();
}

void SdlBackend::SyncCursor() {
    HCURSOR wanted = GetCursor();
    if (wanted == shownCursor_) return;
    shownCursor_ = wanted;
    // Only two SDL cursors are used: the model's wait cursor shows the hourglass, and every other
    // cursor shows the arrow.
    SDL_Cursor* cursor = wanted == LoadCursor(0, IDC_WAIT) ? hourglass_ : arrow_;
    if (cursor) SDL_SetCursor(cursor);
}

void SdlBackend::Render() {
    // Painting can run model code that calls WindowChanged or PollInput. Those calls, and this
    // guard, keep Render from starting again inside itself.
    if (painting_) return;
    painting_ = true;
    Sync();
    paintedRevision_ = window_model::Revision();
    lastRender_ = SDL_GetTicks();
    dirty_ = false;
    painting_ = false;
}

void SdlBackend::RenderSoon() {
    // A render is needed when something was flagged dirty, the model revision moved or the cursor
    // changed. Even then it runs only if kRenderEveryMs has passed since the last one.
    if (dirty_ || paintedRevision_ != window_model::Revision() || GetCursor() != shownCursor_) {
        if (SDL_GetTicks() - lastRender_ >= kRenderEveryMs) Render();
    }
}

bool SdlBackend::WaitAndHandle(int timeoutMs) {
    // Pending changes are shown before blocking, so the screen is current while the program waits.
    if (dirty_ || paintedRevision_ != window_model::Revision()) Render();
    SDL_Event e;
    // The call waits up to timeoutMs for the first event, then drains the rest without waiting.
    // The result turns false once SDL_QUIT has been seen.
    if (SDL_WaitEventTimeout(&e, timeoutMs)) {
        Handle(e);
        while (SDL_PollEvent(&e)) Handle(e);
    }
    return !quit_;
}

// The window argument is unused. The wait is short so that model changes made meanwhile are
// painted on the next pass.
bool SdlBackend::WaitForInput(HWND) { return WaitAndHandle(kWaitSliceMs); }

bool SdlBackend::AnswerModal(HWND) { return WaitAndHandle(kWaitSliceMs); }

void SdlBackend::PollInput() {
    // Nothing is polled while painting, or while MessageBox's own loop is reading the events.
    if (painting_ || box_) return;
    Uint32 now = SDL_GetTicks();
    if (now - lastPoll_ < kPollEveryMs) return;
    lastPoll_ = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    RenderSoon();
}

// The argument is unused.
void SdlBackend::WindowChanged(HWND) {
    // Long work that never yields still shows its progress.
    if (!painting_ && !box_) RenderSoon();
}

// Every stored handle to the window is cleared. Erasing its host destroys the SDL window and
// canvas.
void SdlBackend::WindowDestroyed(HWND window) {
    if (menu_.Window() == window) menu_.Close();
    if (moving_ == window) moving_ = nullptr;
    if (lastActive_ == window) lastActive_ = nullptr;
    hosts_.erase(window);
}

void SdlBackend::Handle(const SDL_Event& e) {
    // Events for the help window are handled and consumed there first.
    if (HelpEvent(e)) return;
    HWND top = nullptr;
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        WindowEvent(e.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Presses are handled only for the left button and only on model hosts.
        if (e.button.button == SDL_BUTTON_LEFT && Find(e.button.windowID, &top) == Target::kModel) MouseDown(top, e.button);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
            // The release is passed on even for other windows (with top null), so a held button is
            // always let go.
            Find(e.button.windowID, &top);
            MouseUp(top, e.button);
        }
        break;
    case SDL_MOUSEMOTION:
        if (Find(e.motion.windowID, &top) == Target::kModel) MouseMotion(top, e.motion);
        break;
    case SDL_MOUSEWHEEL:
        if (Find(e.wheel.windowID, &top) == Target::kModel) Wheel(top, e.wheel);
        break;
    case SDL_KEYDOWN:
        Key(e.key);
        break;
    case SDL_TEXTINPUT:
        Text(e.text.text);
        break;
    case SDL_DROPFILE:
        Drop(e.drop);
        break;
    default:
        break;
    }
}

void SdlBackend::WindowEvent(const SDL_WindowEvent& e) {
    HWND top = nullptr;
    Target target = Find(e.windowID, &top);
    switch (e.event) {
    case SDL_WINDOWEVENT_MOVED: {
        // Moved by the window manager (a caption dragged): the model follows.
        int x = (e.data1 - screen_.x) / scale_, y = (e.data2 - screen_.y) / scale_;
        if (target == Target::kModel && !top->minimized) {
            HostWindow& host = *hosts_[top];
            // A move to the place already recorded, such as one Place made itself, is ignored.
            // This stops the model and host from feeding moves back to each other.
            if (host.placed.left != x || host.placed.top != y) {
                SetWindowPos(top, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                // placed is copied from the model rect after SetWindowPos, in case the model
                // adjusted the position.
                host.placed = top->rect;
            }
        } else if (target == Target::kHelp) {
            help_.MoveTo(x, y);
            helpHost_.placed = help_.Rect();
        } else if (target == Target::kBox) {
            // The box and every choice rect are shifted by the same delta, so MessageBox's hit
            // tests match where the box now is.
            int dx = x - box_->rect.left, dy = y - box_->rect.top;
            auto move = [&](RECT& r) { r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; };
            move(box_->rect);
            for (auto& c : box_->choices) move(c.rect);
            boxHost_->placed = box_->rect;
        }
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        if (target == Target::kModel) {
            // The host flag is set first so that Place does not minimise the window again.
            // SC_MINIMIZE is posted only if the model is not already minimised.
            hosts_[top]->minimized = true;
            if (!top->minimized) PostMessage(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // Only a host this backend believes minimised is restored. Any other restore just forces a
        // redraw.
        if (target == Target::kModel && hosts_[top]->minimized) {
            hosts_[top]->minimized = false;
            if (top->minimized) PostMessage(top, WM_SYSCOMMAND, SC_RESTORE, 0);
        }
        dirty_ = true;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // The window manager's close (its Alt+F4, a taskbar's menu).
        if (target == Target::kModel) {
            // A disabled window, with a modal dialog over it, refuses the close and beeps.
            if (top->enabled) {
                PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
            } else {
                MessageBeep(0);
            }
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // When the window manager focuses an enabled host, the model makes that window active too.
        if (target == Target::kModel && top->enabled && GetActiveWindow() != top) SetActiveWindow(top);
        break;
    default:
        // Other window events, such as exposures and size changes, mark the display for a full
        // redraw.
        dirty_ = true;
        break;
    }
}

bool SdlBackend::SystemCommand(HWND top, WPARAM command) {
    if (!IsWindow(top)) return false;
    if (command == SC_MOVE) {
        // SC_MOVE is not posted. Instead it starts the keyboard Move that Key carries out with the
        // arrow keys; every other command goes to the window.
        moving_ = top;
    } else {
        PostMessage(top, WM_SYSCOMMAND, command, 0);
    }
    dirty_ = true;
    return true;
}

void SdlBackend::MouseDown(HWND top, const SDL_MouseButtonEvent& e) {
    // The window's restored rect is used while it is minimised, matching the rect Place sized the
    // host by.
    POINT p = ToModel(top->minimized ? top->restoredRect : top->rect, e.x, e.y);
    if (menu_.IsOpen()) {
        bool inside = false;
        WPARAM command = menu_.CommandAt(p, &inside);
        HWND owner = menu_.Window();
        // A click outside the menu, or on an item, closes the menu. A click inside it but not on
        // an item leaves it open.
        if (!inside || command) menu_.Close();
        if (command) SystemCommand(owner, command);
        dirty_ = true;
        return;
    }
    // Any click ends a keyboard Move.
    moving_ = nullptr;
    if (!top->enabled) {
        // A window with a modal dialog (or an extraction) running over it.
        MessageBeep(0);
        return;
    }
    if (GetActiveWindow() != top) SetActiveWindow(top);
    HWND hit = HitIn(top, p);
    if (hit == top) {
        // The frame: the caption itself is dragged by the window manager; its
        // boxes open the system menu (closing on a double click) or minimise.
        if ((top->style & WS_CAPTION) != WS_CAPTION) return;
        const RECT& outer = top->rect;
        // CaptionPartAt is given the point relative to the window's top-left corner, plus the
        // window's width.
        const CaptionPart part = CaptionPartAt({p.x - outer.left, p.y - outer.top}, outer.right - outer.left,
                                               (top->style & WS_SYSMENU) != 0, (top->style & WS_MINIMIZEBOX) != 0);
        if (part == CaptionPart::kControlBox) {
            if (e.clicks >= 2) {
                PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
            } else {
                menu_.Open(top);
                dirty_ = true;
            }
            return;
        }
        if (part == CaptionPart::kMinimizeBox) PostMessage(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return;
    }
    if (!hit->enabled) return;
    SDL_Keymod mod = SDL_GetModState();
    // The modifiers are recorded before any message is sent, so handlers see the state at the
    // moment of the click.
    window_model::SetModifiers((mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0);
    RECT r{};
    GetWindowRect(hit, &r);
    int x = p.x - r.left, y = p.y - r.top;
    if (IsButtonLike(hit)) {
        // A BorBtn with the BBS_BITMAP style is never pressed or focused by the mouse.
        if (hit->className == "BorBtn" && (hit->style & BBS_BITMAP)) return;
        if (TakesFocus(hit)) SetFocus(hit);
        // This only shows the button pressed. The click itself is completed in MouseUp, through
        // pressed_.
        SendMessage(hit, BM_SETSTATE, TRUE, 0);
        pressed_ = hit;
    } else if (hit->className == "Edit") {
        SetFocus(hit);
        int at = EditIndexAt(hit, text_, x);
        // The start and end are equal, so the selection is empty and the caret sits at the
        // character under the click.
        SendMessage(hit, EM_SETSEL, 0, MAKELPARAM(static_cast<WORD>(at), static_cast<WORD>(at)));
        window_model::Touch(hit);
    } else if (hit->className == "ListBox") {
        // The rightmost kListScrollWidth pixels of a list with a scroll bar are its scroll strip.
        // The arrow ends are at most half the list's height each.
        if (ListHasScrollBar(hit) && x >= r.right - r.left - kListScrollWidth) {
            int rows = std::max(1, (r.bottom - r.top) / kFontCellHeight);
            int count = static_cast<int>(SendMessage(hit, LB_GETCOUNT, 0, 0));
            int first = static_cast<int>(SendMessage(hit, LB_GETTOPINDEX, 0, 0));
            int height = r.bottom - r.top;
            int arrow = std::min(kListScrollWidth, height / 2);
            // The top arrow moves up one row and the bottom arrow down one row. The track above or
            // below the middle moves by a page of rows.
            if (y < arrow) first -= 1;
            else if (y >= height - arrow) first += 1;
            else first += y < height / 2 ? -rows : rows;
            // The top row is clamped so the last page stays full. For example, with 30 items and
            // 10 rows the top stays between 0 and 20. With fewer items than rows it is 0.
            first = std::clamp(first, 0, std::max(0, count - rows));
            SendMessage(hit, LB_SETTOPINDEX, static_cast<WPARAM>(first), 0);
            return;
        }
        SetFocus(hit);
        // Other list clicks are posted with the point relative to the list. A double click is
        // posted as WM_LBUTTONDBLCLK.
        PostMessage(hit, e.clicks >= 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, 0,
                    MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    } else if (hit->className == "ScrollBar") {
        PostMessage(hit, WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
}

void SdlBackend::MouseUp(HWND top, const SDL_MouseButtonEvent& e) {
    HWND button = pressed_;
    pressed_ = nullptr;
    // If nothing is held, or the held button is gone, the release does nothing.
    if (!button || !IsWindow(button)) return;
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    // The click counts only when the button is let go over the button.
    if (!top || window_model::DialogOf(button) != top) return;
    RECT r{};
    GetWindowRect(button, &r);
    // The click completes only if the release is inside the button and the button is still
    // enabled.
    if (PtInRect(&r, ToModel(top->rect, e.x, e.y)) && button->enabled) PostMessage(button, WM_LBUTTONUP, 0, 0);
}

void SdlBackend::MouseMotion(HWND top, const SDL_MouseMotionEvent& e) {
    // This acts only while a button is held and its dialog is the window under the mouse.
    if (!pressed_ || !IsWindow(pressed_) || window_model::DialogOf(pressed_) != top) return;
    // A held button looks pressed only while the mouse is over it.
    RECT r{};
    GetWindowRect(pressed_, &r);
    bool over = PtInRect(&r, ToModel(top->rect, e.x, e.y));
    // The pushed bit is read so that BM_SETSTATE is sent only when the shown state must change.
    bool shown = (SendMessage(pressed_, BM_GETSTATE, 0, 0) & 0x4) != 0;
    if (over != shown) SendMessage(pressed_, BM_SETSTATE, over, 0);
}

void SdlBackend::Wheel(HWND top, const SDL_MouseWheelEvent& e) {
    int x = 0, y = 0;
    // The point comes from SDL's mouse state, not from the wheel event.
    SDL_GetMouseState(&x, &y);
    HWND w = HitIn(top, ToModel(top->rect, x, y));
    if (w->className == "ListBox" && top->enabled) {
        // A positive e.y (wheel up) moves the top row earlier. For example, top 5 and e.y 2 give
        // 3. Only the floor of 0 is applied here.
        int first = static_cast<int>(SendMessage(w, LB_GETTOPINDEX, 0, 0)) - e.y;
        SendMessage(w, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, first)), 0);
    }
}

void SdlBackend::Key(const SDL_KeyboardEvent& e) {
    SDL_Event next;
    // This peeks, without removing anything, whether SDL has already queued a text event for this
    // key. That tells printable keys apart from commands.
    bool textFollows = SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) > 0;
    Uint16 mod = e.keysym.mod;
    SDL_Keycode sym = e.keysym.sym;
    UINT vk = VirtualKey(sym);
    if (menu_.IsOpen()) {
        // The menu takes the key; a character it typed goes nowhere.
        if (textFollows) SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        HWND owner = menu_.Window();
        WPARAM command = vk == VK_ESCAPE ? 0 : menu_.Key(vk);
        if (vk == VK_ESCAPE || command) menu_.Close();
        if (command) SystemCommand(owner, command);
        dirty_ = true;
        return;
    }
    if (moving_) {
        // Enter or Escape ends the Move, and so does the window disappearing. Other keys that are
        // not arrows do nothing while moving.
        if (!IsWindow(moving_) || vk == VK_RETURN || vk == VK_ESCAPE) {
            moving_ = nullptr;
            return;
        }
        int dx = vk == VK_LEFT ? -kMoveStep : vk == VK_RIGHT ? kMoveStep : 0;
        int dy = vk == VK_UP ? -kMoveStep : vk == VK_DOWN ? kMoveStep : 0;
        if (dx || dy) {
            SetWindowPos(moving_, nullptr, moving_->rect.left + dx, moving_->rect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
        }
        return;
    }
    // Right Alt followed by text is taken as a key that types a character, not as Alt.
    bool alt = (mod & KMOD_LALT) || ((mod & KMOD_RALT) && !textFollows);
    HWND active = GetActiveWindow();
    if (alt && sym == SDLK_F4) {
        // Alt+F4: the active window's Close command.
        if (active && active->enabled) PostMessage(active, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    if (alt && sym == SDLK_SPACE) {
        if (textFollows) SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        if (active && active->enabled && (active->style & WS_SYSMENU)) {
            menu_.Open(active);
            dirty_ = true;
        }
        return;
    }
    // A key with no key-down message is dropped here. Printable keys then arrive through Text.
    KeyMessage message = KeyDownMessage(sym, mod, textFollows);
    if (!message.message) return;
    window_model::SetModifiers((mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, alt);
    HWND target = KeyboardTarget();
    if (!target) return;
    PostMessage(target, message.message, message.key, 0);
}

void SdlBackend::Text(const char* utf8) {
    if (menu_.IsOpen() || moving_) return;
    std::string typed = TextCharacters(utf8, static_cast<Uint16>(SDL_GetModState()));
    HWND target = KeyboardTarget();
    if (!target) return;
    // The modifiers are cleared because each character already carries the effect of Shift.
    window_model::SetModifiers(false, false, false);
    // One WM_CHAR is posted per byte, cast through unsigned char so that bytes above 127 do not
    // turn negative.
    for (char c : typed) PostMessage(target, WM_CHAR, static_cast<unsigned char>(c), 0);
}

void SdlBackend::Drop(const SDL_DropEvent& e) {
    HWND top = nullptr;
    // Only enabled model windows that accept dropped files take a drop. Any other drop beeps, and
    // the path SDL allocated is freed either way.
    if (e.file && Find(e.windowID, &top) == Target::kModel && top->enabled && AcceptsDroppedFiles(top)) {
        PostMessage(top, WM_DROPFILES, NewDrop({e.file}), 0);
    } else if (e.file) {
        MessageBeep(0);
    }
    SDL_free(e.file);
}

// --- Help --------------------------------------------------------------------

void SdlBackend::ShowHelp(const char* text) {
    // A null or empty text closes help instead of opening it.
    if (text && *text) {
        RECT desk{};
        GetWindowRect(GetDesktopWindow(), &desk);
        help_.Open(text, desk, text_.Height());
    } else {
        help_.Close();
    }
    dirty_ = true;
    // Help is rendered at once rather than waiting for the next loop pass.
    Render();
}

void SdlBackend::CloseHelp() {
    help_.Close();
    dirty_ = true;
}

bool SdlBackend::HelpEvent(const SDL_Event& e) {
    if (!help_.IsOpen() || !helpHost_.window) return false;
    Uint32 id = SDL_GetWindowID(helpHost_.window);
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID != id) return false;
        // The point is made relative to the help window. A left click that help_.Click does not
        // take closes help.
        if (e.button.button == SDL_BUTTON_LEFT && !help_.Click(ToModel(help_.Rect(), e.button.x, e.button.y))) CloseHelp();
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.windowID != id) return false;
        // Each notch scrolls three units, with the sign flipped so that wheel up scrolls back.
        help_.Scroll(-3 * e.wheel.y);
        break;
    case SDL_KEYDOWN: {
        if (e.key.windowID != id) return false;
        bool altF4 = (e.key.keysym.mod & KMOD_ALT) && e.key.keysym.sym == SDLK_F4;
        // Alt+F4 closes help, and so does any key that help_.Key does not take.
        if (altF4 || !help_.Key(VirtualKey(e.key.keysym.sym))) CloseHelp();
        break;
    }
    case SDL_TEXTINPUT:
        // Text typed into the help window is swallowed.
        return e.text.windowID == id;
    case SDL_WINDOWEVENT:
        if (e.window.windowID != id) return false;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            CloseHelp();
            break;
        }
        return false;  // moves and exposures as for every window
    default:
        return false;
    }
    dirty_ = true;
    return true;
}

// --- Message boxes -----------------------------------------------------------------

int SdlBackend::MessageBox(HWND, const char* text, const char* caption, UINT style) {
    // MessageBox runs its own loop until a choice is made or SDL_QUIT arrives. The outer box_ and
    // boxHost_ are saved, so boxes can nest and the outer one returns when this one ends.
    RECT desk{};
    GetWindowRect(GetDesktopWindow(), &desk);
    Box box = LayOutBox(text_, caption_, text, caption, style, desk);
    const int buttons = static_cast<int>(box.choices.size());
    // The host is local to this call. Its SDL window goes when the call returns.
    HostWindow host;
    Box* outerBox = box_;
    HostWindow* outerHost = boxHost_;
    box_ = &box;
    boxHost_ = &host;
    menu_.Close();
    Render();
    if (host.window) SDL_RaiseWindow(host.window);
    // A Yes/No box has nothing to cancel with. Every other box uses its last choice as the cancel
    // for Escape, Alt+F4 and the window's close.
    bool canCancel = (style & MB_TYPEMASK) != MB_YESNO;
    while (!box.result && !quit_) {
        SDL_Event e;
        // A timeout with no event just waits again; rendering happens only after an event.
        if (!SDL_WaitEventTimeout(&e, kWaitSliceMs)) continue;
        HWND other = nullptr;
        bool mine = false;
        switch (e.type) {
        // A press on any other window beeps. A release elsewhere only clears the pressed choice.
        case SDL_MOUSEBUTTONDOWN: mine = Find(e.button.windowID, &other) == Target::kBox; break;
        case SDL_MOUSEBUTTONUP: mine = Find(e.button.windowID, &other) == Target::kBox; break;
        // Every other event counts as the box's, so keys act on the box whichever window has
        // focus.
        default: mine = true; break;
        }
        POINT p{};
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) p = ToModel(box.rect, e.button.x, e.button.y);
        switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (Find(e.window.windowID, &other) == Target::kBox && e.window.event == SDL_WINDOWEVENT_CLOSE) {
                if (canCancel) box.result = box.choices.back().id;
            } else {
                // Window events of other hosts are still handled, so they can be moved and
                // repainted behind the box.
                WindowEvent(e.window);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (!mine) {
                MessageBeep(0);
                break;
            }
            // A press on a choice both presses it and gives it the focus.
            for (size_t i = 0; i < box.choices.size(); ++i) {
                if (PtInRect(&box.choices[i].rect, p)) {
                    box.pressed = static_cast<int>(i);
                    box.focus = static_cast<int>(i);
                }
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // The choice is taken only when it is released over the same choice it was pressed on.
            if (mine && box.pressed >= 0 && PtInRect(&box.choices[static_cast<size_t>(box.pressed)].rect, p)) {
                box.result = box.choices[static_cast<size_t>(box.pressed)].id;
            }
            box.pressed = -1;
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            if ((e.key.keysym.mod & KMOD_ALT) && k == SDLK_F4) {
                if (canCancel) box.result = box.choices.back().id;
                else MessageBeep(0);
            } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) {
                box.result = box.choices[static_cast<size_t>(box.focus)].id;
            } else if (k == SDLK_ESCAPE && canCancel) {
                box.result = box.choices.back().id;
            } else if (k == SDLK_TAB || k == SDLK_LEFT || k == SDLK_RIGHT) {
                // Tab, Left and Right all move focus forward and wrap around. For example, with 3
                // buttons, focus 2 becomes 0.
                box.focus = (box.focus + 1) % buttons;
            } else if ((style & MB_TYPEMASK) == MB_YESNO && (k == SDLK_y || k == SDLK_n)) {
                // Y and N answer only Yes/No boxes, and R answers only Retry/Cancel.
                box.result = k == SDLK_y ? IDYES : IDNO;
            } else if ((style & MB_TYPEMASK) == MB_RETRYCANCEL && k == SDLK_r) {
                box.result = IDRETRY;
            }
            break;
        }
        default:
            break;
        }
        // The box is re-rendered after every event, so focus and pressed changes show at once.
        Render();
    }
    box_ = outerBox;
    boxHost_ = outerHost;
    dirty_ = true;
    // If the loop ended through SDL_QUIT without an answer, the focused choice is returned.
    if (!box.result) box.result = box.choices[static_cast<size_t>(box.focus)].id;  // the display was closed
    return box.result;
}
