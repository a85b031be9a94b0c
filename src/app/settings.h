#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

// A setting's value as settings.toml holds it.
using SettingValue = std::variant<bool, std::int64_t, double, std::string>;

enum class SettingKind {
    flag,     // true or false
    integer,  // a whole number within [low, high]
    decimal,  // a number within [low, high], a multiple of step from low
    choice,   // one of the listed words
    key,      // the name of a key no other use of the game holds ("j", "space", "f5")
    button,   // the name of a gamepad button, as SDL names it ("a", "leftshoulder")
};

// One row of the settings table: the file, the driver and the menus all read this one table,
// so a new setting is a new row. A dot in the name puts the key in a table of the file
// ("keys.guard" is `guard` under `[keys]`).
struct SettingRow {
    std::string_view name;
    SettingKind kind;
    SettingValue fallback;  // the default
    double low = 0, high = 0, step = 1;
    std::vector<std::string_view> choices = {};
};

const std::vector<SettingRow>& setting_rows();
const SettingRow* find_setting(std::string_view name);

// Why a value cannot be this setting's, or nothing when it can. Integers are taken for a
// decimal setting.
std::optional<std::string> check_setting(const SettingRow& row, const SettingValue& value);
// The value as the file writes it: true, 70, 1.5, "ja".
std::string setting_text(const SettingValue& value);

// The value of every setting, each valid for its row.
class Settings {
public:
    Settings();

    const SettingValue& get(std::string_view name) const;
    bool flag(std::string_view name) const;
    std::int64_t integer(std::string_view name) const;
    double decimal(std::string_view name) const;
    const std::string& word(std::string_view name) const;

    // Returns why the value was refused, or nothing when it was taken.
    std::optional<std::string> set(std::string_view name, const SettingValue& value);
    void restore_defaults();

    bool operator==(const Settings&) const = default;

private:
    std::vector<SettingValue> values_;  // in the order of setting_rows()
};

}  // namespace app
