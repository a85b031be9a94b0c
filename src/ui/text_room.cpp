#include "ui/text_room.h"

#include <algorithm>

#include "ui/form.h"

namespace ui {

namespace {

constexpr int unlimited = 1 << 20;

bool auto_sized(const Control& c) {
    return c.kind() == ControlKind::label && (c.width() == 0 || c.height() == 0);
}

}  // namespace

Size caption_room(const Form& form, const Control& c) {
    if (c.caption().find('\n') != std::string::npos) return {unlimited, unlimited};
    switch (c.kind()) {
        case ControlKind::label:
            if (!auto_sized(c)) return {c.width(), unlimited};
            break;
        case ControlKind::button:
        case ControlKind::speed_button:
            return {c.width() - 4, unlimited};
        case ControlKind::panel:
            return {c.width() - 2, unlimited};
        default:
            return {unlimited, unlimited};
    }
    // A label that sizes itself: its text starts at its place and runs right and down.
    const Control* parent = c.parent();
    int right = parent ? parent->width() : form.client_width();
    int bottom = parent ? parent->height() : form.client_height();
    const int line = c.font().size;
    auto siblings = [&](auto&& each) {
        for (const auto& owned : form.controls()) {
            const Control& s = *owned;
            if (&s == &c || s.parent() != parent || !s.visible() || s.kind() == ControlKind::memo) {
                continue;
            }
            // A label that sizes itself takes its line from its place to its parent's edge; a
            // bevel drawn as a line only its last two rows.
            const int s_right = auto_sized(s) ? unlimited : s.left() + s.width();
            const int s_bottom = s.top() + (auto_sized(s) ? s.font().size : s.height());
            int s_top = s.top();
            if (s.kind() == ControlKind::bevel &&
                static_cast<const BevelBox&>(s).shape == BevelBox::Shape::bottom_line) {
                s_top = s_bottom - 2;
            }
            each(s, s_top, s_right, s_bottom);
        }
    };
    siblings([&](const Control& s, int s_top, int, int s_bottom) {
        // A label whose line starts above this one's is the one to give way.
        if (auto_sized(s) && s_top < c.top()) return;
        if (s.left() > c.left() && s_top < c.top() + line && s_bottom > c.top()) {
            right = std::min(right, s.left());
        }
    });
    siblings([&](const Control& s, int s_top, int s_right, int) {
        if (s_top > c.top() && s.left() < right && s_right > c.left()) {
            bottom = std::min(bottom, s_top);
        }
    });
    return {right - c.left(), bottom - c.top()};
}

}  // namespace ui
