#pragma once

#include <string>

#include "platform/font.h"
#include "ui/control.h"
#include "ui/zoom.h"

namespace platform {

// The size of one line of text in the game's typeface, or 0 x 0 when it cannot be measured.
ui::Size measure_text(FontSet& fonts, int size, bool bold, const std::string& text);

// The font a caption is drawn with: its own, or where that runs past `room` (see
// ui::caption_room) the largest smaller size that fits, down to the smallest size still drawn
// crisp. A caption that fits keeps its font, so it looks exactly as it always did. At a zoom,
// font and room are the zoom's.
constexpr int smallest_fitted_size = 9;
ui::Font fit_caption(FontSet& fonts, const ui::Font& font, const std::string& text, ui::Size room);

}  // namespace platform
