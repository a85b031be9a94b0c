#pragma once

#include <string>
#include <vector>

#include "app/settings.h"

namespace app {

// One line of the help sign: the same words in Japanese and in English, side by side, as the
// Japanese game shows them; and the line in the player's language, which a game in any other
// language shows alone.
struct HelpLine {
    std::string ja;
    std::string en;
    std::string shown;
};

// What every key and button does, with the bindings as they are set now. The first line is the
// sign's title, the last says how to close it.
std::vector<HelpLine> help_lines(const Settings& settings);

// How the help names a key ("J", "Space", "F5") and a pad button ("A", "LB", "D-pad ↑").
std::string key_label(const std::string& name);
std::string pad_label(const std::string& name);

}  // namespace app
