#include "platform/platform.h"

namespace platform {

HelpSign help_sign(const app::Shell& shell, int client_width, int client_height) {
    HelpSign sign{app::Shell::help_rect(client_width, client_height), {}};
    for (const auto& l : shell.help_lines()) sign.lines.emplace_back(l.ja, l.en);
    return sign;
}

}  // namespace platform
