/*
 * Builds what the shell draws over the game for a frame: the menu's view and the help sign, each
 * only while the shell shows it, and whether focus is strong. In Japanese each help line carries
 * its Japanese and English text side by side; otherwise only the shown text, with an empty second
 * column.
 */
#include "app/text.h"
#include "platform/platform.h"

namespace platform {

HelpSign help_sign(const app::Shell& shell, int client_width, int client_height) {
    // The sign's rectangle comes from Shell::help_rect for this client size; its lines are filled
    // below.
    HelpSign sign{app::Shell::help_rect(client_width, client_height), {}};
    // Japanese beside English as it always was; any other language alone, on the whole width.
    const bool japanese = app::language() == "ja";
    for (const auto& l : shell.help_lines()) {
        if (japanese) {
            sign.lines.emplace_back(l.ja, l.en);
        } else {
            sign.lines.emplace_back(l.shown, "");
        }
    }
    return sign;
}

ShellOverlays shell_overlays(const app::Shell& shell, int client_width, int client_height) {
    ShellOverlays over;
    // Each overlay stays empty unless the shell shows it.
    if (shell.menu_shown()) over.menu = shell.menu().view(client_width, client_height);
    if (shell.help_shown()) over.help = help_sign(shell, client_width, client_height);
    over.strong_focus = shell.strong_focus();
    return over;
}

}  // namespace platform
