#pragma once

#include <SDL.h>

#include <optional>

#include "app/display.h"
#include "ui/zoom.h"

namespace platform {

// The game's window as the shell's display: its size is the form's client size times the zoom,
// or it fills the screen. The window keeps the form's place and size in the game's units (the
// place in the display's pixels, the size in client pixels) and tells this class the size.
class WindowDisplay final : public app::Display {
public:
    explicit WindowDisplay(SDL_Window* window) : window_(window) {}

    ui::Size usable_area() const override;
    void show_zoom(int zoom) override;
    void show_fullscreen(bool on, bool smooth) override;

    int zoom() const { return zoom_; }
    bool fullscreen() const { return fullscreen_; }
    bool smooth() const { return smooth_; }
    // Once the window manager has framed the window: back to the zoom's size, and centred where
    // the frame does not fit where it is. False while there is no frame yet.
    bool settle();
    // The form's client size, which the window's size follows.
    void set_form_size(ui::Size client);
    // The form's picture on an output of this many pixels (the drawable, larger than the
    // window on a high-DPI screen).
    ui::Viewport viewport(ui::Size output) const;
    // An event's window coordinates in the output's pixels.
    ui::Point to_output(int x, int y, ui::Size output) const;

private:
    void fit_window();

    SDL_Window* window_;
    ui::Size form_{640, 480};
    int zoom_ = 1;
    bool fullscreen_ = false;
    bool smooth_ = false;
    // The window's place and size before it went fullscreen.
    SDL_Rect windowed_{};
};

}  // namespace platform
