/*
 * Turns keys and gamepad buttons into clicks on the game's forms. Bout actions click the first
 * mark that takes the click on Form1, screen shortcuts click a named control on the front form,
 * and the pad menu turns buttons into focus keys or back-button clicks. Binding checks refuse
 * names the game does not know, names held by a fixed use, and the shell's reserved keys. Every
 * click goes through the application's click, so the same handlers run as for the mouse, and each
 * call reports whether something took the input.
 */
#include "app/actions.h"

#include "app/shell.h"
#include "ui/form.h"
#include "ui/keys.h"

namespace app {

namespace {

// The bout screen, by the name every part of the game knows it by.
constexpr const char* bout_form = "Form1";

// Keys that other uses of the game hold, besides the shell's own hotkeys.
struct TakenKey {
    // The key or button name, and the words for its use that go into the refusal message.
    std::string_view key;
    std::string_view use;
};
constexpr TakenKey taken_keys[] = {
    {"f1", "help"},        {"f11", "full screen"}, {"escape", "full screen and the pause menu"},
    {"l", "the language"}, {"tab", "the focus"},
};

// What the pad's own buttons do whatever the bindings say.
constexpr TakenKey taken_buttons[] = {
    {"start", "pause"},
    {"back", "help"},
    {"guide", "the system"},
};

// A key and a pad button on one form that both click one control.
struct Shortcut {
    const char* form;
    const char* key;
    const char* pad;
    const char* control;
};

// PLAYER and CP are speed buttons, which the focus never reaches; a click on the portrait
// chooses the edit screen's look. Left and right stand for the two sides of the screen.
constexpr Shortcut shortcuts[] = {
    {"Form2", "left", "leftshoulder", "Spb_plr"},
    {"Form2", "right", "rightshoulder", "Spb_cp"},
    {"Form4", "left", "leftshoulder", "Img_chr_0"},
    {"Form4", "right", "rightshoulder", "Img_chr_0"},
};

// The buttons that lead back from a screen, the first one showing taken.
constexpr const char* back_buttons[] = {"Btn_return", "Btn_end"};

// The first of the visible forms is taken as the screen in front, or null when no form is shown.
ui::Form* front_form(const ui::Application& app) {
    auto shown = app.visible_forms();
    return shown.empty() ? nullptr : shown.front();
}

// False when the form has no control of that name, or when the application does not take the
// click.
bool click_named(ui::Application& app, ui::Form& form, std::string_view name, ui::MouseButton b) {
    ui::Control* c = form.find_control(std::string(name));
    return c && app.click(*c, b);
}

}  // namespace

const std::vector<BoutAction>& bout_actions() {
    // Built once and kept for the whole run. The marks are tried in order: cancel_move clicks
    // Lbl_move_1_0 only when Lbl_move_1 does not take the click.
    static const std::vector<BoutAction> actions = {
        {"punch_left", {"Lbl_tgt_1"}, ui::MouseButton::left},
        {"punch_right", {"Lbl_tgt_1"}, ui::MouseButton::right},
        {"guard", {"Lbl_tgt_0"}, ui::MouseButton::left},
        {"step_in", {"Lbl_move_0_1"}, ui::MouseButton::left},
        {"step_back", {"Lbl_move_0"}, ui::MouseButton::left},
        {"cancel_move", {"Lbl_move_1", "Lbl_move_1_0"}, ui::MouseButton::left},
    };
    return actions;
}

// Stops at the first mark whose click is taken, so at most one click is made.
bool run_bout_action(ui::Application& app, const BoutAction& action) {
    ui::Form* f = app.find_form(bout_form);
    if (!f) return false;
    for (auto mark : action.marks) {
        if (click_named(app, *f, mark, action.button)) return true;
    }
    return false;
}

// The checks run in order: unknown name, then the taken keys, then the shell's reserved keys, and
// the first that fails gives the message. For example, "f1" is a known key but matches the help
// entry: "cannot be "f1", the key for help".
std::optional<std::string> refuse_key(std::string_view name) {
    if (!ui::known_key_name(name)) {
        return "must name a key: a letter or digit by itself, \"space\", \"f2\" to \"f12\", "
               "\"comma\" and the like";
    }
    for (const auto& t : taken_keys) {
        if (t.key == name)
            return "cannot be \"" + std::string(name) + "\", the key for " + std::string(t.use);
    }
    if (Shell::reserved(ui::KeyPress{std::string(name)})) {
        return "cannot be \"" + std::string(name) + "\", one of the pause, sound and quit keys";
    }
    return std::nullopt;
}

const std::vector<std::string_view>& pad_button_names() {
    // SDL's names for the buttons of a game controller.
    static const std::vector<std::string_view> names = {
        "a",
        "b",
        "x",
        "y",
        "back",
        "guide",
        "start",
        "leftstick",
        "rightstick",
        "leftshoulder",
        "rightshoulder",
        "dpup",
        "dpdown",
        "dpleft",
        "dpright",
        "misc1",
        "paddle1",
        "paddle2",
        "paddle3",
        "paddle4",
        "touchpad",
    };
    return names;
}

std::optional<std::string> refuse_pad_button(std::string_view name) {
    bool known = false;
    // Scans every name; once a match is found, known stays true.
    for (auto n : pad_button_names()) known = known || n == name;
    if (!known) {
        return "must name a gamepad button: \"a\", \"b\", \"x\", \"y\", \"leftshoulder\", "
               "\"rightshoulder\", \"dpup\" and the like";
    }
    // Runs only for names that passed the check above.
    for (const auto& t : taken_buttons) {
        if (t.key == name)
            return "cannot be \"" + std::string(name) + "\", the button for " + std::string(t.use);
    }
    return std::nullopt;
}

// The first entry for the front form whose key or pad button matches decides the result, even when
// its click is refused. An empty key or pad never matches. Both Form4 entries click Img_chr_0, so
// left and right do the same there.
bool run_screen_shortcut(ui::Application& app, std::string_view key, std::string_view pad) {
    ui::Form* f = front_form(app);
    if (!f) return false;
    for (const auto& s : shortcuts) {
        if (f->name() != s.form) continue;
        if ((!key.empty() && key == s.key) || (!pad.empty() && pad == s.pad)) {
            return click_named(app, *f, s.control, ui::MouseButton::left);
        }
    }
    return false;
}

bool run_pad_menu(ui::Application& app, std::string_view button) {
    ui::Form* f = front_form(app);
    // Nothing is done while the game is paused.
    if (!f || app.paused()) return false;
    if (button == "a") {
        const ui::Control* c = f->focus();
        // A presses only a focused button, by sending it space; any other focus leaves A unused.
        if (!c || c->kind() != ui::ControlKind::button) return false;
        app.key(ui::Key::space);
        return true;
    }
    if (button == "b") {
        // RETURN is tried before END; the first one found that takes the click ends the search.
        for (const char* name : back_buttons) {
            if (click_named(app, *f, name, ui::MouseButton::left)) return true;
        }
        return false;
    }
    const ui::Control* c = f->focus();
    // Up-down and spin-edit controls take the arrow keys. Any other focus makes up and down move
    // the focus back and forward instead.
    const bool has_arrows =
        c && (c->kind() == ui::ControlKind::up_down || c->kind() == ui::ControlKind::spin_edit);
    if (button == "dpup" || button == "dpdown") {
        if (has_arrows) {
            app.key(button == "dpup" ? ui::Key::up : ui::Key::down);
        } else {
            app.key(button == "dpup" ? ui::Key::shift_tab : ui::Key::tab);
        }
        return true;
    }
    if (button == "dpleft" || button == "dpright") {
        // Left and right always move the focus, whatever has it.
        app.key(button == "dpleft" ? ui::Key::shift_tab : ui::Key::tab);
        return true;
    }
    return false;
}

}  // namespace app
