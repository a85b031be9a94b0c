#pragma once

#include "ui/zoom.h"

namespace app {

// What shows the game: the window, or nothing at all under the driver. The shell decides the
// zoom and fullscreen from the settings and the keys; the display only carries them out.
class Display {
public:
    virtual ~Display() = default;
    // The part of the display a window may take (SDL_GetDisplayUsableBounds), in the same units
    // as the window's size.
    virtual ui::Size usable_area() const = 0;
    // The window's zoom: its size is the form's client size times `zoom`.
    virtual void show_zoom(int zoom) = 0;
    // Fullscreen on the window's display, the form at the largest integer zoom or, with
    // `smooth`, stretched evenly; off restores the window's zoom, place and size.
    virtual void show_fullscreen(bool on, bool smooth) = 0;
};

// A display that only remembers what it was told: the driver's, where zooms 1 to 4 fit.
class HeadlessDisplay final : public Display {
public:
    ui::Size usable_area() const override { return {3840, 2160}; }
    void show_zoom(int z) override { zoom = z; }
    void show_fullscreen(bool on, bool s) override {
        fullscreen = on;
        smooth = s;
    }

    int zoom = 0;
    bool fullscreen = false;
    bool smooth = false;
};

}  // namespace app
