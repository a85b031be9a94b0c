// One generic boxer drawn in four key colours, recoloured into each boxer's own colours.
#include "view/recolour.h"

namespace view {

ui::Color darken(ui::Color c) {
    const auto down = [](unsigned v) { return v > 30 ? v - 30 : 0u; };
    return ui::rgb(down(ui::red_of(c)), down(ui::green_of(c)), down(ui::blue_of(c)));
}

void replace_key_colours(ui::Image& p, const std::int32_t key[4], const std::int32_t to[4], int n) {
    auto& px = p.edit_pixels();
    for (int i = 0; i < n; ++i) {
        const auto from = static_cast<ui::Color>(key[i]);
        const auto into = static_cast<ui::Color>(to[i]);
        for (ui::Color& c : px) {
            if (c == from) c = into;
        }
    }
}

}  // namespace view
