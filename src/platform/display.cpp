/*
 * Keeps the game window sized to the form's client size times the zoom and moves it back onto its
 * display when its frame would stick out. It switches to desktop fullscreen and back, restoring
 * the windowed position. It also works out the viewport the form is drawn into and maps window
 * coordinates to output pixels on high-DPI screens.
 */
#include "platform/display.h"

#include <algorithm>

namespace platform {

namespace {

// A window off every display counts as display 0. If the usable bounds fail, the desktop mode's
// size at origin 0,0 is used, and all zeros if that fails too.
SDL_Rect usable_bounds(SDL_Window* window) {
    int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0) index = 0;
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(index, &r) != 0 || r.w <= 0 || r.h <= 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(index, &mode) == 0) r = {0, 0, mode.w, mode.h};
    }
    return r;
}

bool inside(const SDL_Rect& outer, int x, int y, int w, int h) {
    return x >= outer.x && y >= outer.y && x + w <= outer.x + outer.w && y + h <= outer.y + outer.h;
}

}  // namespace

ui::Size WindowDisplay::usable_area() const {
    const SDL_Rect r = usable_bounds(window_);
    return {r.w, r.h};
}

void WindowDisplay::set_form_size(ui::Size client) {
    // In fullscreen the size is only stored; fit_window or leaving fullscreen applies it later.
    if (client == form_) return;
    form_ = client;
    if (!fullscreen_) SDL_SetWindowSize(window_, form_.w * zoom_, form_.h * zoom_);
}

// The window at the zoom where it is; where it would not fit there with its frame (once the
// window manager has given it one), centred on its display.
void WindowDisplay::fit_window() {
    const int w = form_.w * zoom_, h = form_.h * zoom_;
    SDL_SetWindowSize(window_, w, h);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    int top = 0, left = 0, bottom = 0, right = 0;
    // Before the window manager gives the window a frame, or on failure, the borders count as
    // zero.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
        top = left = bottom = right = 0;
    }
    const SDL_Rect area = usable_bounds(window_);
    // Unknown display bounds (width 0) leave the window where it is rather than centring it.
    if (area.w > 0 && !inside(area, x - left, y - top, w + left + right, h + top + bottom)) {
        const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(index),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(index));
    }
}

// Returns false while the frame is still unknown or all zero. Once it is known, the window is
// refitted with its real borders.
bool WindowDisplay::settle() {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return false;
    if (top == 0 && left == 0 && bottom == 0 && right == 0) return false;
    if (!fullscreen_) fit_window();
    return true;
}

void WindowDisplay::show_zoom(int zoom) {
    // A zoom under 1 becomes 1. In fullscreen it is only stored, for the windowed size later.
    zoom_ = std::max(1, zoom);
    if (fullscreen_) return;
    fit_window();
}

void WindowDisplay::show_fullscreen(bool on, bool smooth) {
    // smooth is stored even when the mode does not change, so the next fullscreen viewport uses
    // it.
    smooth_ = smooth;
    if (on == fullscreen_) return;
    fullscreen_ = on;
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // Back to the zoom's size, where the window was.
    SDL_SetWindowSize(window_, form_.w * zoom_, form_.h * zoom_);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

ui::Viewport WindowDisplay::viewport(ui::Size output) const {
    if (fullscreen_) return ui::fitted_viewport(form_, output, smooth_);
    // On a high-DPI screen each window unit is several pixels: the zoom grows with them.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Example: a window 640 units wide on a 1280-pixel output gives density 2, so zoom 2 draws at
    // 4.
    const int density = w > 0 ? std::max(1, output.w / w) : 1;
    return ui::zoomed_viewport(form_, output, zoom_ * density);
}

ui::Point WindowDisplay::to_output(int x, int y, ui::Size output) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Equal sizes map unchanged. Otherwise the point scales through long long, so 100 in a 640
    // window becomes 200 on 1280 pixels.
    if (w <= 0 || h <= 0 || (w == output.w && h == output.h)) return {x, y};
    return {static_cast<int>(static_cast<long long>(x) * output.w / w),
            static_cast<int>(static_cast<long long>(y) * output.h / h)};
}

}  // namespace platform
