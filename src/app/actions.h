#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/application.h"

namespace app {

// One of the six clicks a bout takes, which a key and a pad button may also make. Its settings
// are keys.<name> and pad.<name>.
struct BoutAction {
    std::string_view name;
    // The marks of the bout screen it clicks: the first that is up takes the click.
    std::vector<std::string_view> marks;
    ui::MouseButton button;
};

const std::vector<BoutAction>& bout_actions();

// Makes exactly the click the mouse would make on the action's mark, through the same handlers.
// False when none of its marks is up (or the game cannot take input): then nothing happened.
bool run_bout_action(ui::Application& app, const BoutAction& action);

// Why a key cannot be bound to an action (another use of the game holds it, or the game does
// not know it), or nothing when it can.
std::optional<std::string> refuse_key(std::string_view name);
// The same for a gamepad button, named as SDL names the buttons of a game controller.
std::optional<std::string> refuse_pad_button(std::string_view name);
// Every button name a game controller can report.
const std::vector<std::string_view>& pad_button_names();

// The keys and pad buttons that reach what the focus does not, on the screen shown: the VS
// screen's PLAYER and CP, the edit screen's look. True when one of them took the input.
bool run_screen_shortcut(ui::Application& app, std::string_view key, std::string_view pad);

// A pad button in the menus: the d-pad moves the focus or steps the focused arrows, A presses,
// B goes back through the screen's RETURN or END. True when it did something.
bool run_pad_menu(ui::Application& app, std::string_view button);

}  // namespace app
