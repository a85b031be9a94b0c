#pragma once

#include <optional>

// Where a form's picture goes on a window's pixels at a zoom, and where a window pixel lies on
// the form: pure arithmetic, so every case is testable without a display.
namespace ui {

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// The form's picture on the output: the rectangle it fills, and the integer zoom it is drawn at
// (a smooth fit draws at `zoom` and stretches that picture to w x h).
struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;
    int zoom = 1;
    bool operator==(const Viewport&) const = default;
};

// The largest zoom, at least 1 and at most `most`, at which `form` fits within `percent` % of
// `area`.
int largest_zoom(Size form, Size area, int percent = 100, int most = 8);

// The form at `zoom`, centred on the output (at its top-left when the output is smaller).
Viewport zoomed_viewport(Size form, Size output, int zoom);
// The form as large as it fits on the output, centred on black: at the largest integer zoom, or
// with `smooth` at the largest aspect-keeping scale.
Viewport fitted_viewport(Size form, Size output, bool smooth);

// The form pixel under output pixel `p`, or nothing when `p` is outside the form's picture.
std::optional<Point> to_form(const Viewport& view, Size form, Point p);

}  // namespace ui
