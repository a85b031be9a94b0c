/*
 * Implements the controls' setters, most of which tell the owning form only when a value actually
 * changes, together with caption composition, speed-button grouping, clamped positions and values,
 * and image-list cells. Hiding or disabling a control asks the form to move the focus away from
 * it.
 */
#include "ui/control.h"

#include <algorithm>

#include "ui/form.h"

namespace ui {

Control::Control(Form& form, ControlKind kind, std::string name, Control* parent, int left, int top,
                 int width, int height)
    : form_(form),
      kind_(kind),
      name_(std::move(name)),
      parent_(parent),
      left_(left),
      top_(top),
      width_(width),
      height_(height) {}

void Control::changed() {
    form_.changed();
}

void Control::set_left(int v) {
    if (v == left_) return;
    left_ = v;
    changed();
}

void Control::set_top(int v) {
    if (v == top_) return;
    top_ = v;
    changed();
}

// Unlike set_left and set_top, this reports a change even when nothing differs.
void Control::set_bounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    changed();
}

void Control::set_visible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // visible_ is already false here, so the form's focus search cannot pick this control again.
    if (!v) form_.focus_moves_from(*this);
    changed();
}

bool Control::showing() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->visible_) return false;
    }
    return form_.visible();
}

void Control::set_enabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    if (!v) form_.focus_moves_from(*this);
    changed();
}

std::string compose(const std::string& format, const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A slot needs all four characters inside the string, hence i + 3 < size; "%0$s" or a
        // cut-off "%1$" is copied as plain text.
        const bool slot = format[i] == '%' && i + 3 < format.size() && format[i + 1] >= '1' &&
                          format[i + 1] <= '9' && format[i + 2] == '$' && format[i + 3] == 's';
        if (!slot) {
            text += format[i];
            continue;
        }
        const auto n = static_cast<std::size_t>(format[i + 1] - '1');
        // With words {"a", "b"}, "%2$s" gives "b", while "%3$s" is dropped with nothing in its
        // place.
        if (n < words.size()) text += words[n];
        i += 3;
    }
    return text;
}

void Control::set_caption(std::string text) {
    const bool was_composed = !format_.empty();
    format_.clear();
    words_.clear();
    if (text == caption_) {
        // Dropping a recipe counts as a change even when the text stays, since the shown caption
        // can differ once translated.
        if (was_composed) changed();
        return;
    }
    caption_ = std::move(text);
    changed();
}

void Control::set_caption(const std::string& format, std::vector<std::string> words) {
    std::string text = compose(format, words);
    // The same text from another recipe still shows differently once translated.
    const bool same = text == caption_ && format == format_ && words == words_;
    caption_ = std::move(text);
    format_ = format;
    words_ = std::move(words);
    if (!same) changed();
}

void Control::set_color(Color c) {
    if (c == color_) return;
    color_ = c;
    changed();
}

void Control::set_font(Font f) {
    font_ = f;
    changed();
}

void Control::set_font_color(Color c) {
    if (c == font_.color) return;
    font_.color = c;
    changed();
}

void SpeedButton::set_down(bool d) {
    if (d == down_) return;
    down_ = d;
    if (d) {
        for (const auto& c : form().controls()) {
            auto* other = dynamic_cast<SpeedButton*>(c.get());
            if (other && other != this && other->group_ == group_ && other->parent() == parent()) {
                // Only buttons of the same group under the same parent are released, directly and
                // without their own change calls; the single changed() below covers the form.
                // Setting a button up touches no other button.
                other->down_ = false;
            }
        }
    }
    changed();
}

void UpDown::set_position(int p) {
    p = std::clamp(p, min_, max_);
    if (p == position_) return;
    position_ = p;
    changed();
}

void UpDown::arrow(Arrow a) {
    // set_position clamps, so at a bound the position stays, yet on_arrow still runs: at max 5, up
    // leaves 5 and calls on_arrow(up).
    set_position(position_ + (a == Arrow::up ? 1 : -1));
    if (on_arrow) on_arrow(a);
}

void ProgressBar::set_position(int p) {
    p = std::clamp(p, 0, 100);
    if (p == position_) return;
    position_ = p;
    changed();
}

SpinEdit::SpinEdit(Form& f, std::string name, Control* parent, int l, int t, int w, int h, int min,
                   int max)
    : Control(f, ControlKind::spin_edit, std::move(name), parent, l, t, w, h),
      min_(min),
      max_(max),
      value_(min) {
    set_caption(std::to_string(value_));
}

void SpinEdit::set_value(int v) {
    v = std::clamp(v, min_, max_);
    value_ = v;
    std::string text = std::to_string(v);
    // value_ is stored clamped first; on_change runs only when the text differs, so setting the
    // same value again raises nothing.
    if (text == caption()) return;
    set_caption(std::move(text));
    if (on_change) on_change();
}

void SpinEdit::arrow(Arrow a) {
    const int v = value_ + (a == Arrow::up ? 1 : -1);
    // Unlike set_value, an arrow past a bound is refused before any clamping, so nothing changes
    // and no event is raised.
    if (v < min_ || v > max_) return;
    set_value(v);
}

void ImageList::add(const Image& img) {
    Image cell(width_, height_);
    // Only the cell-sized area from img's top-left corner is copied into a fresh cell of the
    // list's size.
    cell.copy_rect({0, 0, width_, height_}, img, {0, 0, width_, height_});
    cells_.push_back(std::move(cell));
}

void ImageList::draw(Image& dest, int x, int y, int i) const {
    if (i < 0 || i >= count()) return;
    dest.draw(x, y, cells_[static_cast<std::size_t>(i)]);
}

Color ImageList::cell_pixel(int i, int x, int y) const {
    // An index out of range reads as black.
    if (i < 0 || i >= count()) return clBlack;
    return cells_[static_cast<std::size_t>(i)].pixel(x, y);
}

}  // namespace ui
