/*
 * Places a form's picture on an output surface and maps output pixels back onto the form, using
 * integer arithmetic only. fitted_viewport first asks largest_zoom for the integer zoom, with a
 * cap of 1 << 16 that hardly ever binds. Without smoothing it hands that zoom to zoomed_viewport;
 * with smoothing it keeps the zoom but stretches the rectangle. to_form reverses any of these
 * viewports by proportional scaling. Products are widened to long long before each division, so
 * large sizes cannot overflow int.
 */
#include "ui/zoom.h"

#include <algorithm>

namespace ui {

int largest_zoom(Size form, Size area, int percent, int most) {
    // An empty form gives zoom 1 instead of dividing by zero. For form 320x240, area 1000x700 and
    // percent 90: zw = 90000/32000 = 2 and zh = 63000/24000 = 2, so the result is 2. A `most`
    // below 1 counts as 1.
    if (form.w <= 0 || form.h <= 0) return 1;
    // In hundredths, so 90 % of an odd size is not rounded in the window's favour.
    const long long zw = static_cast<long long>(area.w) * percent / (100LL * form.w);
    const long long zh = static_cast<long long>(area.h) * percent / (100LL * form.h);
    return static_cast<int>(std::clamp<long long>(std::min(zw, zh), 1, std::max(1, most)));
}

Viewport zoomed_viewport(Size form, Size output, int zoom) {
    zoom = std::max(1, zoom);
    Viewport v;
    v.zoom = zoom;
    v.w = form.w * zoom;
    v.h = form.h * zoom;
    // An odd leftover rounds the margin down. When the output is narrower than the picture, the
    // negative margin is pinned to 0.
    v.x = std::max(0, (output.w - v.w) / 2);
    v.y = std::max(0, (output.h - v.h) / 2);
    return v;
}

Viewport fitted_viewport(Size form, Size output, bool smooth) {
    const int zoom = largest_zoom(form, output, 100, 1 << 16);
    if (!smooth || form.w <= 0 || form.h <= 0) return zoomed_viewport(form, output, zoom);
    Viewport v;
    v.zoom = zoom;
    // The side that limits the scale fills the output; the other keeps the form's proportions.
    if (static_cast<long long>(output.w) * form.h <= static_cast<long long>(output.h) * form.w) {
        v.w = output.w;
        // For output 1920x1080 and form 320x240, 460800 > 345600, so the height limits: h = 1080,
        // w = 320*1080/240 = 1440, and x = 240.
        v.h = static_cast<int>(static_cast<long long>(form.h) * output.w / form.w);
    } else {
        v.h = output.h;
        v.w = static_cast<int>(static_cast<long long>(form.w) * output.h / form.h);
    }
    // The picture never shrinks below the form's own size, even on a smaller output.
    v.w = std::max(v.w, form.w);
    v.h = std::max(v.h, form.h);
    v.x = std::max(0, (output.w - v.w) / 2);
    v.y = std::max(0, (output.h - v.h) / 2);
    return v;
}

std::optional<Point> to_form(const Viewport& view, Size form, Point p) {
    if (view.w <= 0 || view.h <= 0) return std::nullopt;
    const int dx = p.x - view.x, dy = p.y - view.y;
    if (dx < 0 || dy < 0 || dx >= view.w || dy >= view.h) return std::nullopt;
    // With x = 240, w = 1440 and form width 320, output x 960 gives dx 720 and form x 720*320/1440
    // = 160.
    return Point{static_cast<int>(static_cast<long long>(dx) * form.w / view.w),
                 static_cast<int>(static_cast<long long>(dy) * form.h / view.h)};
}

}  // namespace ui
