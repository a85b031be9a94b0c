// The game's one window and its message loop: waits for input or the next timer, never spins.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/changes.h"
#include "platform/display.h"
#include "platform/gamepad.h"
#include "platform/icon.h"
#include "platform/platform.h"
#include "platform/render.h"

namespace platform {

namespace {

struct Place {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Place&) const = default;
};

Place place_of(const ui::Form& f) {
    return {f.left(), f.top(), f.client_width(), f.client_height()};
}

const char* title_of(const ui::Form& f) {
    return f.caption().empty() ? "Brellon" : f.caption().c_str();
}

class Window {
public:
    Window(ui::Application& app, app::Shell& shell, SDL_Window* window, SDL_Renderer* renderer,
           Place place, const WindowHooks& hooks)
        : app_(app),
          shell_(shell),
          window_(window),
          renderer_(renderer),
          painter_(renderer),
          hooks_(hooks),
          display_(window),
          synced_(place) {
        display_.set_form_size({place.w, place.h});
        shell_.attach_display(display_);
        SDL_RendererInfo info;
        software_ =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    ~Window() {
        shell_.detach_display();
        if (stretched_) SDL_DestroyTexture(stretched_);
    }

    void run();

private:
    ui::Form* shown() const {
        auto forms = app_.visible_forms();
        return forms.empty() ? nullptr : forms.front();
    }
    void follow_form();
    void paint();
    void paint_changes();
    void presented();
    void draw_form(const ui::Viewport& view);
    // The form pixel under an event's window coordinates, or nothing outside the form's picture.
    std::optional<ui::Point> on_form(int x, int y) const;
    void wait_and_handle();
    void handle(const SDL_Event& ev);
    void window_event(const SDL_WindowEvent& ev);
    void window_placed();
    void mouse_down(const SDL_MouseButtonEvent& ev);
    void mouse_up(const SDL_MouseButtonEvent& ev);
    void mouse_moved(int x, int y);
    void mouse_wheel(const SDL_MouseWheelEvent& ev);
    void key_down(const SDL_KeyboardEvent& ev);
    void let_go();
    // Whether the left button holds a control down, and what the shell lays over the form.
    Held pushed() const;
    void draw_over_form();
    // What the shell lays over the form in the frame being painted, made once a frame.
    Overlays overlays() const;
    ShellOverlays over_;
    // Whether a physical mouse button counts as the left one, the player's hand considered.
    bool counts_as_left(Uint8 button) const;

    ui::Application& app_;
    app::Shell& shell_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    FormRenderer painter_;
    Gamepads pads_;
    const WindowHooks& hooks_;
    WindowDisplay display_;
    // At a zoom, what changed since the last frame; whether the next frame goes whole (the
    // window was shown, exposed or resized, or the picture moved).
    ChangedArea changes_;
    bool whole_ = true;
    bool software_ = false;
    bool settled_ = false;
    // The form's picture as last drawn, where the mouse is mapped back from.
    ui::Viewport view_;
    ui::Size output_;
    // The integer-zoomed picture a smooth fit stretches.
    SDL_Texture* stretched_ = nullptr;
    // Where window and form last agreed to be: a form that moves away from it moves the window.
    Place synced_;
    const ui::Form* form_ = nullptr;
    std::uint64_t drawn_ = 0;
    bool dirty_ = true;
    bool reported_ = false;
    // The control under a pressed mouse button, and whether the pointer is still on it.
    Held held_;
    const ui::Form* held_form_ = nullptr;
    Uint8 held_button_ = 0;
    bool held_inside_ = false;
};

void Window::run() {
    while (!app_.ended()) {
        follow_form();
        if (dirty_ || app_.change_count() != drawn_) paint();
        wait_and_handle();
        pads_.run_due();
        app_.fire_due();
    }
}

void Window::follow_form() {
    ui::Form* f = shown();
    if (!f) return;
    if (f != form_) {
        form_ = f;
        SDL_SetWindowTitle(window_, title_of(*f));
        let_go();
    }
    const Place want = place_of(*f);
    if (want == synced_) return;
    if ((want.x != synced_.x || want.y != synced_.y) && !display_.fullscreen()) {
        SDL_SetWindowPosition(window_, want.x, want.y);
    }
    display_.set_form_size({want.w, want.h});
    synced_ = want;
    dirty_ = true;
}

void Window::paint() {
    drawn_ = app_.change_count();
    dirty_ = false;
    if (form_ && form_->visible()) {
        over_ = shell_overlays(shell_, form_->client_width(), form_->client_height());
        SDL_GetRendererOutputSize(renderer_, &output_.w, &output_.h);
        const ui::Viewport view = display_.viewport(output_);
        if (view != view_) whole_ = true;
        view_ = view;
        if (view_.zoom > 1 && software_ && view_.w == form_->client_width() * view_.zoom &&
            view_.h == form_->client_height() * view_.zoom) {
            paint_changes();
            return;
        }
        changes_.forget();
        draw_form(view_);
    } else {
        SDL_SetRenderDrawColor(renderer_, ui::red_of(ui::clBtnFace), ui::green_of(ui::clBtnFace),
                               ui::blue_of(ui::clBtnFace), 255);
        SDL_RenderClear(renderer_);
    }
    whole_ = false;
    SDL_RenderPresent(renderer_);
    presented();
}

void Window::presented() {
    if (hooks_.after_present) hooks_.after_present();
    if (!reported_ && !painter_.error().empty()) {
        reported_ = true;
        app_.report_once("platform:draw",
                         "Some of the screen cannot be drawn: " + painter_.error());
    }
}

// A zoomed frame: only what changed is drawn and sent to the screen. The software renderer
// draws into the window's surface, so the rest of it still shows the last frame.
void Window::paint_changes() {
    const auto area = changes_.changed(*form_, pushed(), overlays());
    if (whole_ || !area) {
        if (whole_) {
            draw_form(view_);
            SDL_RenderPresent(renderer_);
        }
        whole_ = false;
        presented();
        return;
    }
    const int z = view_.zoom;
    const SDL_Rect part{view_.x + area->x * z, view_.y + area->y * z, area->w * z, area->h * z};
    painter_.set_limit(&part);
    draw_form(view_);
    painter_.set_limit(nullptr);
    SDL_RenderFlush(renderer_);
    if (SDL_UpdateWindowSurfaceRects(window_, &part, 1) != 0) SDL_RenderPresent(renderer_);
    presented();
}

// Only the left button pushes a control in, and only one that takes clicks.
Held Window::pushed() const {
    const bool down =
        held_.control && held_inside_ && counts_as_left(held_button_) && held_.control->enabled();
    return down ? held_ : Held{};
}

Overlays Window::overlays() const {
    return {over_.menu ? &*over_.menu : nullptr, over_.help ? &*over_.help : nullptr,
            over_.strong_focus};
}

void Window::draw_over_form() {
    painter_.draw_all(*form_, pushed(), overlays());
}

void Window::draw_form(const ui::Viewport& view) {
    const ui::Size form{form_->client_width(), form_->client_height()};
    const ui::Viewport exact = ui::zoomed_viewport(form, {}, view.zoom);
    if (view.w == exact.w && view.h == exact.h) {
        painter_.set_view(view);
        draw_over_form();
        return;
    }
    // A smooth fit: the picture at its integer zoom, stretched with linear filtering.
    int tw = 0, th = 0;
    if (stretched_) SDL_QueryTexture(stretched_, nullptr, nullptr, &tw, &th);
    if (!stretched_ || tw != exact.w || th != exact.h) {
        if (stretched_) SDL_DestroyTexture(stretched_);
        stretched_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                       exact.w, exact.h);
        if (stretched_) SDL_SetTextureScaleMode(stretched_, SDL_ScaleModeLinear);
    }
    if (!stretched_ || SDL_SetRenderTarget(renderer_, stretched_) != 0) {
        // Without a texture to stretch, the integer zoom on its bars is still the game.
        painter_.set_view(ui::fitted_viewport(form, output_, false));
        view_ = ui::fitted_viewport(form, output_, false);
        draw_over_form();
        return;
    }
    painter_.set_view(exact);
    draw_over_form();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{view.x, view.y, view.w, view.h};
    SDL_RenderCopy(renderer_, stretched_, nullptr, &dst);
}

std::optional<ui::Point> Window::on_form(int x, int y) const {
    if (!form_) return std::nullopt;
    return ui::to_form(view_, {form_->client_width(), form_->client_height()},
                       display_.to_output(x, y, output_));
}

void Window::wait_and_handle() {
    SDL_Event ev;
    int got = 0;
    std::int64_t wait = app_.wait_ms();
    if (const std::int64_t pad = pads_.wait_ms(); pad >= 0) {
        wait = wait < 0 ? pad : std::min(wait, pad);
    }
    if (wait < 0) {
        got = SDL_WaitEvent(&ev);
    } else {
        got = SDL_WaitEventTimeout(&ev, static_cast<int>(std::min<std::int64_t>(wait, INT_MAX)));
    }
    // Whatever woke the window, the controllers' events join the queue before it is taken.
    pads_.update();
    if (!got) got = SDL_PollEvent(&ev);
    while (got && !app_.ended()) {
        handle(ev);
        got = SDL_PollEvent(&ev);
    }
}

void Window::handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT:
            // Only a signal gets here (the close box goes to the form): close as the title would.
            if (ui::Form* m = app_.main_form()) app_.close(*m);
            app_.terminate();
            break;
        case SDL_WINDOWEVENT:
            window_event(ev.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            mouse_down(ev.button);
            break;
        case SDL_MOUSEBUTTONUP:
            mouse_up(ev.button);
            break;
        case SDL_MOUSEMOTION:
            mouse_moved(ev.motion.x, ev.motion.y);
            break;
        case SDL_MOUSEWHEEL:
            mouse_wheel(ev.wheel);
            break;
        case SDL_KEYDOWN:
            key_down(ev.key);
            break;
        default:
            pads_.handle(ev, shell_);
            break;
    }
}

void Window::window_event(const SDL_WindowEvent& ev) {
    // The frame a window manager gives counts in whether the window fits where it asked to be.
    if (!settled_ && ev.event != SDL_WINDOWEVENT_CLOSE) settled_ = display_.settle();
    switch (ev.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_placed();
            dirty_ = true;
            whole_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            dirty_ = true;
            whole_ = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            mouse_moved(-1, -1);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // The release may now go elsewhere: the control pops up without a click. A game
            // the player cannot see or reach stands still until they resume it.
            let_go();
            shell_.focus_lost();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (ui::Form* f = shown()) {
                app_.close(*f);
            } else {
                app_.terminate();
            }
            break;
        default:
            break;
    }
}

// The user moved or resized the window (or the system placed it): the form follows.
void Window::window_placed() {
    // A fullscreen window's place and size are the screen's, not the form's.
    if (display_.fullscreen() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) return;
    Place now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
    now.w = std::max(1, now.w / display_.zoom());
    now.h = std::max(1, now.h / display_.zoom());
    synced_ = now;
    ui::Form* f = shown();
    if (f && place_of(*f) != now) app_.place(*f, now.x, now.y, now.w, now.h);
}

void Window::mouse_down(const SDL_MouseButtonEvent& ev) {
    if (ev.button != SDL_BUTTON_LEFT && ev.button != SDL_BUTTON_RIGHT) return;
    shell_.mouse_used();
    if (shell_.click_taken()) return;
    // A click on a border or a bar is no click at all.
    const auto at = on_form(ev.x, ev.y);
    if (!at) return;
    if (app_.paused()) {
        // While paused a click reaches only the pause menu's items.
        if (ui::Form* f = shown()) {
            const auto item =
                shell_.menu().item_at(at->x, at->y, f->client_width(), f->client_height());
            const auto pressed =
                ev.button == SDL_BUTTON_LEFT ? ui::MouseButton::left : ui::MouseButton::right;
            if (item) shell_.menu_click(*item, pressed);
        }
        return;
    }
    // A release that never came (lost with the focus) must not block every later press.
    if (held_.control && (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(held_button_))) return;
    ui::Form* f = shown();
    if (!f) return;
    const ui::Control* c = f->control_at(at->x, at->y);
    if (!c) return;
    held_ = {c, at->x, at->y};
    held_form_ = f;
    held_button_ = ev.button;
    held_inside_ = true;
    dirty_ = true;
}

void Window::mouse_up(const SDL_MouseButtonEvent& ev) {
    if (!held_.control || ev.button != held_button_) return;
    const ui::Control* c = held_.control;
    const ui::Form* was = held_form_;
    let_go();
    ui::Form* f = shown();
    const auto at = on_form(ev.x, ev.y);
    if (!f || f != was || !at || f->control_at(at->x, at->y) != c) return;
    app_.click_at(*f, at->x, at->y,
                  counts_as_left(ev.button) ? ui::MouseButton::left : ui::MouseButton::right);
}

bool Window::counts_as_left(Uint8 button) const {
    const auto pressed = button == SDL_BUTTON_LEFT ? ui::MouseButton::left : ui::MouseButton::right;
    return shell_.mouse_button(pressed) == ui::MouseButton::left;
}

// A notch of the wheel over one of the pause menu's values steps it.
void Window::mouse_wheel(const SDL_MouseWheelEvent& ev) {
    ui::Form* f = shown();
    if (!f || !shell_.menu_shown() || ev.y == 0) return;
    const int notches = ev.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.y : ev.y;
    const auto at = on_form(ev.mouseX, ev.mouseY);
    if (!at) return;
    const auto item = shell_.menu().item_at(at->x, at->y, f->client_width(), f->client_height());
    if (item) shell_.menu_wheel(*item, notches);
}

void Window::let_go() {
    held_ = {};
    held_form_ = nullptr;
    held_button_ = 0;
    held_inside_ = false;
    dirty_ = true;
}

void Window::mouse_moved(int x, int y) {
    if (!held_.control || !counts_as_left(held_button_)) return;
    ui::Form* f = shown();
    const auto at = on_form(x, y);
    const bool inside = f && f == held_form_ && at && f->control_at(at->x, at->y) == held_.control;
    if (inside != held_inside_) {
        held_inside_ = inside;
        dirty_ = true;
    }
}

void Window::key_down(const SDL_KeyboardEvent& ev) {
    ui::KeyPress k;
    k.name = key_name(ev.keysym.sym);
    if (k.name.empty()) return;
    k.ctrl = (ev.keysym.mod & KMOD_CTRL) != 0;
    k.alt = (ev.keysym.mod & KMOD_ALT) != 0;
    k.shift = (ev.keysym.mod & KMOD_SHIFT) != 0;
    k.repeat = ev.repeat != 0;
    shell_.key(k);
}

}  // namespace

WindowResult run_window(ui::Application& app, app::Shell& shell, const WindowHooks& hooks) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return {false, std::string("cannot open a window: ") + SDL_GetError()};
    }
    // With no display SDL falls back to drawing nowhere: that is no window, unless asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !(wanted && name == wanted)) {
        return {false, "no display to open a window on (DISPLAY is not set or not reachable)"};
    }
    // The close box belongs to the form; closing the last window must not quit by itself.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    auto forms = app.visible_forms();
    Place place{192, 107, 640, 480};
    const char* title = "Brellon";
    if (!forms.empty()) {
        place = place_of(*forms.front());
        title = title_of(*forms.front());
    }
    if (place.w <= 0 || place.h <= 0) {
        place.w = 640;
        place.h = 480;
    }
    // Hidden until the shell has chosen its zoom, so it opens at its size and place.
    SDL_Window* window =
        SDL_CreateWindow(title, place.x, place.y, place.w, place.h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) return {false, std::string("cannot open a window: ") + SDL_GetError()};
    show_window_icon(window);
    // The software renderer draws exactly what the screenshots show, and fast enough. Its frames
    // go to X directly: by default SDL would pass them through OpenGL, which under a software
    // GL (Xvfb, no GPU) costs seven times the drawing itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        return {false, "cannot draw into the window: " + why};
    }
    SDL_StopTextInput();
    {
        Window w(app, shell, window, renderer, place, hooks);
        SDL_ShowWindow(window);
        w.run();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return {};
}

}  // namespace platform
