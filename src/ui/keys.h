#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// A key as the game names it: lower-case letters and digits by themselves ("p", "7"), "f1" to
// "f12", and words for the rest ("space", "enter", "escape", "pause", "minus", "equals",
// "leftbracket", "rightbracket", "tab", "up", "down", "left", "right", "backspace"), with the
// modifiers held. The window and the driver both speak it, so one set of bindings serves both.
struct KeyPress {
    std::string name;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool repeat = false;  // the key is held and the system repeats it

    bool operator==(const KeyPress&) const = default;
};

// "ctrl+q", "alt+return", "shift+tab", "p": modifiers first, joined by '+'. "return" is read as
// "enter". Nothing when a part is not a known modifier or the key's name is empty.
std::optional<KeyPress> parse_key(std::string_view text);
// The same form back, modifiers in the order ctrl, alt, shift.
std::string key_text(const KeyPress& k);
// Whether the game knows a key of this name.
bool known_key_name(std::string_view name);

}  // namespace ui
