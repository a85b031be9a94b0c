/*
 * Defines every setting in one table of rows, built once, giving each row's name, kind, default,
 * range and choices. check_setting tests a variant value against a row and words the refusal.
 * Settings stores one value per row, in row order, so a value's index is its row's position. set
 * checks a value before storing it. The typed getters use std::get, so asking for a setting with
 * the wrong getter throws std::bad_variant_access.
 */
#include "app/settings.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/actions.h"
#include "app/text.h"

namespace app {

namespace {

std::vector<std::string_view> language_choices() {
    // The empty word comes first, so an unset language is a valid choice; the catalogues'
    // languages follow in their own order.
    std::vector<std::string_view> c{""};
    for (const std::string& l : languages()) c.push_back(l);
    return c;
}

}  // namespace

const std::vector<SettingRow>& setting_rows() {
    // Built on the first call, so the language choices are whatever languages() lists at that
    // moment.
    static const std::vector<SettingRow> rows = {
        {"muted", SettingKind::flag, false},
        {"music_volume", SettingKind::integer, std::int64_t{100}, 0, 100, 10},
        {"effects_volume", SettingKind::integer, std::int64_t{100}, 0, 100, 10},
        {"swap_buttons", SettingKind::flag, false},
        // Stretches the four reaction windows of a bout; nothing else.
        {"assist", SettingKind::decimal, 1.0, 1.0, 2.0, 0.5},
        // The bout's six clicks from the keyboard: the left hand on the player's own portrait,
        // the right on the CP's, index and middle finger as the mouse's two buttons.
        {"keys.punch_left", SettingKind::key, std::string("j")},
        {"keys.punch_right", SettingKind::key, std::string("k")},
        {"keys.guard", SettingKind::key, std::string("f")},
        {"keys.step_in", SettingKind::key, std::string("i")},
        {"keys.step_back", SettingKind::key, std::string("d")},
        {"keys.cancel_move", SettingKind::key, std::string("s")},
        // And from a gamepad: the shoulders are the mouse's two buttons.
        {"pad.punch_left", SettingKind::button, std::string("leftshoulder")},
        {"pad.punch_right", SettingKind::button, std::string("rightshoulder")},
        {"pad.guard", SettingKind::button, std::string("a")},
        {"pad.step_in", SettingKind::button, std::string("y")},
        {"pad.step_back", SettingKind::button, std::string("x")},
        {"pad.cancel_move", SettingKind::button, std::string("b")},
        // 0: not chosen yet, so each start takes the largest zoom that fits the display.
        {"zoom", SettingKind::integer, std::int64_t{0}, 0, 8},
        {"fullscreen", SettingKind::flag, false},
        {"fit", SettingKind::choice, std::string("integer"), 0, 0, 1, {"integer", "smooth"}},
        // Unset (the empty word) is the desktop's language; the choices are the catalogues'.
        {"language", SettingKind::choice, std::string(""), 0, 0, 1, language_choices()},
    };
    return rows;
}

// Searches rows in order and returns the first row whose name matches, or nullptr for a name that
// is not in the table.
const SettingRow* find_setting(std::string_view name) {
    for (const auto& r : setting_rows()) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

namespace {

// The stream's default six significant digits apply. A whole value gains ".0" so that it reads
// back as a float: 2 gives "2.0", while 1.5 stays "1.5".
std::string number_text(double v) {
    std::ostringstream out;
    out << v;
    std::string s = out.str();
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string range_text(const SettingRow& row) {
    if (row.kind == SettingKind::integer) {
        return std::to_string(static_cast<std::int64_t>(row.low)) + " to " +
               std::to_string(static_cast<std::int64_t>(row.high));
    }
    return number_text(row.low) + " to " + number_text(row.high) + " in steps of " +
           number_text(row.step);
}

}  // namespace

std::optional<std::string> check_setting(const SettingRow& row, const SettingValue& value) {
    switch (row.kind) {
        case SettingKind::flag:
            if (!std::holds_alternative<bool>(value)) return "must be true or false";
            return std::nullopt;
        case SettingKind::integer: {
            const auto* v = std::get_if<std::int64_t>(&value);
            if (!v) return "must be a whole number from " + range_text(row);
            if (*v < row.low || *v > row.high) return "must be from " + range_text(row);
            return std::nullopt;
        }
        case SettingKind::decimal: {
            double d = 0;
            if (const auto* i = std::get_if<std::int64_t>(&value)) {
                d = static_cast<double>(*i);
            } else if (const auto* f = std::get_if<double>(&value)) {
                d = *f;
            } else {
                return "must be a number from " + range_text(row);
            }
            // For assist, 1.5 gives (1.5-1.0)/0.5 = 1 step and is accepted, while 1.25 gives 0.5
            // steps and is refused. The tolerance absorbs rounding in the floating-point division.
            // The negated range test also refuses NaN, because every comparison with NaN is false.
            const double steps = (d - row.low) / row.step;
            if (!(d >= row.low && d <= row.high) || std::abs(steps - std::round(steps)) > 1e-9) {
                return "must be from " + range_text(row);
            }
            return std::nullopt;
        }
        // A non-string value and an unlisted word both fall through to the list. For fit that
        // reads: must be one of "integer", "smooth".
        case SettingKind::choice: {
            const auto* s = std::get_if<std::string>(&value);
            if (s) {
                for (auto c : row.choices) {
                    if (c == *s) return std::nullopt;
                }
            }
            std::string list;
            for (auto c : row.choices)
                list += (list.empty() ? "\"" : ", \"") + std::string(c) + "\"";
            return "must be one of " + list;
        }
        case SettingKind::key:
        case SettingKind::button: {
            const auto* s = std::get_if<std::string>(&value);
            if (!s)
                return std::string(row.kind == SettingKind::key ? "must name a key"
                                                                : "must name a gamepad button");
            // Once the value is known to be a string, the verdict on the name itself is left to
            // refuse_key or refuse_pad_button.
            return row.kind == SettingKind::key ? refuse_key(*s) : refuse_pad_button(*s);
        }
    }
    // Reached only for a kind outside the listed ones, because every listed kind returns inside
    // the switch.
    return "has no known kind";
}

std::string setting_text(const SettingValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) return number_text(*d);
    // Having ruled out bool, int64 and double, the variant can only hold a string here.
    return "\"" + std::get<std::string>(value) + "\"";
}

Settings::Settings() {
    // Filling values_ here gives it one entry per row from the start, which get and set rely on
    // when they index values_ by row position.
    restore_defaults();
}

void Settings::restore_defaults() {
    values_.clear();
    for (const auto& r : setting_rows()) values_.push_back(r.fallback);
}

// Finds the row's position and returns the value at that same index; an unknown name throws
// logic_error.
const SettingValue& Settings::get(std::string_view name) const {
    const auto& rows = setting_rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == name) return values_[i];
    }
    throw std::logic_error("no setting " + std::string(name));
}

bool Settings::flag(std::string_view name) const {
    return std::get<bool>(get(name));
}

std::int64_t Settings::integer(std::string_view name) const {
    return std::get<std::int64_t>(get(name));
}

double Settings::decimal(std::string_view name) const {
    return std::get<double>(get(name));
}

const std::string& Settings::word(std::string_view name) const {
    return std::get<std::string>(get(name));
}

// A refused value leaves the stored one as it was. An unknown name is refused with "is not a
// setting" rather than throwing.
std::optional<std::string> Settings::set(std::string_view name, const SettingValue& value) {
    const auto& rows = setting_rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name != name) continue;
        if (auto why = check_setting(rows[i], value)) return why;
        SettingValue v = value;
        // A decimal setting holds a double even when the file wrote a whole number.
        if (rows[i].kind == SettingKind::decimal) {
            if (const auto* n = std::get_if<std::int64_t>(&v)) v = static_cast<double>(*n);
        }
        values_[i] = v;
        return std::nullopt;
    }
    return "is not a setting";
}

}  // namespace app
