/*
 * Fills the given panel with a framed heading and one explanatory line per statistic. Two
 * fighting-style lines are added only when with_styles is true: the VS screen passes true and the
 * edit screen passes false.
 */
#include "screens/help_panel.h"

#include "app/text.h"

namespace screens {

void build_help_panel(app::Screen& screen, ui::Panel& panel, bool with_styles) {
    screen.add<ui::BevelBox>("Bevel2", &panel, 16, 6, 113, 15, ui::BevelBox::Shape::frame);
    // Each line is a child label of the panel; returning it lets the heading take its own font.
    auto line = [&](const char* name, int left, int top, const char* text) -> ui::Label& {
        ui::Label& l = screen.add<ui::Label>(name, &panel, left, top, 0, 0);
        l.set_caption(text);
        return l;
    };
    line("Label19", 24, 8, "Brellon").set_font({12, true});
    line("Label13", 8, 24, app::N_("IN:接近戦での攻撃力"));
    line("Label14", 8, 40, app::N_("OT:離れた距離での攻撃力"));
    line("Label15", 8, 56, app::N_("FW:移動チャンスの多さ"));
    line("Label16", 8, 72, app::N_("AG:攻撃チャンスの多さ"));
    line("Label17", 8, 88, app::N_("DF:防御時の優位性"));
    line("Label18", 8, 104, app::N_("HP:これが無くなると敗北"));
    if (with_styles) {
        line("Label22", 8, 120, app::N_("INFIGHTER:接近戦を好む"));
        line("Label23", 8, 136, app::N_("OUTBOXER:距離を取って闘う"));
    }
}

}  // namespace screens
