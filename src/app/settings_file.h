#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"

namespace app {

// The folder of the player's settings: $XDG_CONFIG_HOME/brellon, or ~/.config/brellon when that
// is unset; nothing when neither can be found.
std::optional<std::filesystem::path> settings_dir();

// settings.toml in a folder. Reading never loses the player's file: one that cannot be read,
// parsed or holds a value a setting cannot take is kept as settings.toml.bad, and what could not
// be read keeps its default. Writing is atomic and keeps every key the game does not know.
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path dir);
    ~SettingsFile();

    std::filesystem::path path() const { return dir_ / "settings.toml"; }
    std::filesystem::path bad_path() const { return dir_ / "settings.toml.bad"; }

    // Reads the file into `settings`. Returns what was wrong with it, in one message for the
    // player, or the empty string. A missing file is no fault.
    std::string load(Settings& settings);
    // Writes every setting. Returns the empty string, or why the file could not be written.
    std::string save(const Settings& settings);

private:
    struct Kept;
    std::filesystem::path dir_;
    std::unique_ptr<Kept> kept_;  // the file as last read or written, unknown keys included
};

}  // namespace app
