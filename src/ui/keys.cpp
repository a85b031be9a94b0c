/*
 * Parses and prints key bindings such as "ctrl+q", and decides which key names the game accepts.
 * parse_key peels off modifier prefixes, and key_text writes them back in a fixed order. Neither
 * of them checks the key name. known_key_name is the separate check: a single lower-case letter or
 * digit, f1 to f12, or a word from word_keys.
 */
#include "ui/keys.h"

#include <array>

namespace ui {

namespace {

constexpr std::array<std::string_view, 24> word_keys = {
    "space",       "enter",        "escape", "pause",  "minus", "equals",
    "leftbracket", "rightbracket", "tab",    "up",     "down",  "left",
    "right",       "backspace",    "comma",  "period", "slash", "semicolon",
    "apostrophe",  "backslash",    "grave",  "home",   "end",   "delete"};

// Accepts f1 to f12 only. "f12" gives v = 12 and passes. "f13" fails the range check. "f05" fails
// because n[1] is '0', even though v would be 5.
bool is_function_key(std::string_view n) {
    if (n.size() < 2 || n.size() > 3 || n[0] != 'f') return false;
    int v = 0;
    for (char c : n.substr(1)) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return n[1] != '0' && v >= 1 && v <= 12;
}

}  // namespace

bool known_key_name(std::string_view n) {
    if (n.size() == 1) return (n[0] >= 'a' && n[0] <= 'z') || (n[0] >= '0' && n[0] <= '9');
    if (is_function_key(n)) return true;
    for (auto w : word_keys) {
        if (w == n) return true;
    }
    return false;
}

std::optional<KeyPress> parse_key(std::string_view text) {
    KeyPress k;
    while (true) {
        const auto plus = text.find('+');
        // A '+' in the last place is the key itself, not a separator. For "ctrl++", the first pass
        // takes "ctrl" and leaves "+", which then becomes the name.
        if (plus == std::string_view::npos || plus + 1 == text.size()) break;
        const auto mod = text.substr(0, plus);
        if (mod == "ctrl") {
            k.ctrl = true;
        } else if (mod == "alt") {
            k.alt = true;
        } else if (mod == "shift") {
            k.shift = true;
        } else {
            return std::nullopt;
        }
        // Modifiers may come in any order and may repeat. Repeating one only sets the same flag
        // again.
        text.remove_prefix(plus + 1);
    }
    if (text.empty()) return std::nullopt;
    k.name = text == "return" ? "enter" : std::string(text);
    return k;
}

// Writes ctrl, alt, shift in that order, so "shift+ctrl+q" comes back as "ctrl+shift+q". The
// repeat flag is not written.
std::string key_text(const KeyPress& k) {
    std::string out;
    if (k.ctrl) out += "ctrl+";
    if (k.alt) out += "alt+";
    if (k.shift) out += "shift+";
    return out + k.name;
}

}  // namespace ui
