/*
 * Measures one line with SDL_ttf and steps a caption's size down one point at a time until its
 * line fits the room.
 */
#include "platform/text_fit.h"

namespace platform {

ui::Size measure_text(FontSet& fonts, int size, bool bold, const std::string& text) {
    TTF_Font* f = fonts.get(size, bold);
    int w = 0, h = 0;
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {};
    return {w, h};
}

ui::Font fit_caption(FontSet& fonts, const ui::Font& font, const std::string& text, ui::Size room) {
    ui::Font out = font;
    // A font already under the floor skips the loop and keeps its size; text that never fits ends
    // at the floor size.
    for (int size = font.size; size >= smallest_fitted_size; --size) {
        const ui::Size s = measure_text(fonts, size, font.bold, text);
        if (s.w == 0 && s.h == 0) return font;
        out.size = size;
        if (s.w <= room.w && s.h <= room.h) break;
    }
    return out;
}

}  // namespace platform
