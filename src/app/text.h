#pragma once

#include <string>

namespace app {

// Every text the game shows a player is written in Japanese in the source and passes through
// here when it is shown; it comes back in the player's language. (Until the translations come,
// in Japanese as written.)
std::string tr(const std::string& japanese);

}  // namespace app
