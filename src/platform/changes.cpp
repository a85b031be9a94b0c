/*
 * Finds the changed part of a form by drawing it at zoom 1 into an off-screen software surface and
 * comparing that picture with the copy kept in last_. The surface, its renderer, the painter and
 * last_ are rebuilt together whenever the client size changes. Rows equal to the kept copy are
 * skipped whole, the rest are scanned pixel by pixel, and the bounding box of the differing pixels
 * is widened by text_margin. An empty or unknown last_ makes the whole client area the answer.
 */
#include "platform/changes.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
// Beyond a changed pixel, what a text drawn anew at a zoom may reach.
constexpr int text_margin = 4;
}  // namespace

ChangedArea::ChangedArea() = default;

// The painter goes first because it was made on the renderer, and the renderer goes before the
// surface it draws into.
ChangedArea::~ChangedArea() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::optional<FormRenderer::Box> ChangedArea::changed(const ui::Form& form, Held held,
                                                      const Overlays& over) {
    const int w = form.client_width(), h = form.client_height();
    const FormRenderer::Box all{0, 0, w, h};
    if (w <= 0 || h <= 0) return all;
    // A new size needs a new surface. Clearing last_ makes the next comparison count as the first.
    if (!surface_ || surface_->w != w || surface_->h != h) {
        painter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        // If the surface or renderer cannot be made, every call answers with the whole area, so
        // the window still redraws fully.
        if (!renderer_) return all;
        painter_ = std::make_unique<FormRenderer>(renderer_);
        last_.clear();
    }
    if (!painter_) return all;
    painter_->draw_all(form, held, over);
    SDL_RenderFlush(renderer_);

    const auto size = static_cast<std::size_t>(w) * h;
    // last_ has the wrong size after forget() or a resize. Then every pixel counts as changed.
    const bool first = last_.size() != size;
    last_.resize(size);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        // Rows are found through the pitch, which may be wider than w * 4 bytes.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const char*>(surface_->pixels) +
                                            static_cast<std::size_t>(surface_->pitch) * y);
        Uint32* kept = last_.data() + static_cast<std::size_t>(w) * y;
        if (!first && std::memcmp(row, kept, static_cast<std::size_t>(w) * 4) == 0) continue;
        for (int x = 0; x < w; ++x) {
            if (first || row[x] != kept[x]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
        }
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
        std::memcpy(kept, row, static_cast<std::size_t>(w) * 4);
    }
    // The first picture has now been copied whole into last_, and the answer is the full area.
    if (first) return all;
    if (x1 < 0) return std::nullopt;
    // Example: pixels 10 to 12 changed in a row 100 wide give x0 = 6, x1 = 16, a box 11 wide,
    // clipped to the client edges.
    x0 = std::max(0, x0 - text_margin);
    y0 = std::max(0, y0 - text_margin);
    x1 = std::min(w - 1, x1 + text_margin);
    y1 = std::min(h - 1, y1 + text_margin);
    return FormRenderer::Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace platform
