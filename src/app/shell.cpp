#include "app/shell.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/actions.h"
#include "app/text.h"
#include "ui/form.h"

namespace app {

namespace {

enum class Action {
    pause,
    mute,
    music_down,
    music_up,
    effects_down,
    effects_up,
    quit,
    zoom_in,
    zoom_out,
    fullscreen,
    leave_fullscreen,
    language,
};

struct Hotkey {
    const char* key;  // as ui::parse_key reads it
    Action action;
};

// One table of the keys the shell answers, also the keys no other binding may take.
constexpr Hotkey hotkeys[] = {
    {"p", Action::pause},
    {"pause", Action::pause},
    {"m", Action::mute},
    {"leftbracket", Action::music_down},
    {"rightbracket", Action::music_up},
    {"minus", Action::effects_down},
    {"equals", Action::effects_up},
    {"ctrl+q", Action::quit},
    {"ctrl+equals", Action::zoom_in},
    {"ctrl+minus", Action::zoom_out},
    {"f11", Action::fullscreen},
    {"alt+enter", Action::fullscreen},
    {"escape", Action::leave_fullscreen},
    {"l", Action::language},
};

std::optional<Action> action_of(const ui::KeyPress& k) {
    for (const auto& h : hotkeys) {
        auto want = ui::parse_key(h.key);
        if (want && want->name == k.name && want->ctrl == k.ctrl && want->alt == k.alt)
            return h.action;
    }
    return std::nullopt;
}

// The keys the forms themselves take: the focus, buttons and arrows.
std::optional<ui::Key> form_key(const ui::KeyPress& k) {
    if (k.ctrl || k.alt) return std::nullopt;
    if (k.name == "tab") return k.shift ? ui::Key::shift_tab : ui::Key::tab;
    if (k.shift) return std::nullopt;
    // A held Space or Enter does not press a button again and again.
    if (k.name == "space" && !k.repeat) return ui::Key::space;
    if (k.name == "enter" && !k.repeat) return ui::Key::enter;
    if (k.name == "up") return ui::Key::up;
    if (k.name == "down") return ui::Key::down;
    return std::nullopt;
}

// The four reaction windows of a bout, which `assist` stretches: the player's attack window, the
// guard window, the player's move window and the CP's move delay.
constexpr const char* reaction_timers[] = {"Tmr_tgt_1_off", "Tmr_tgt_0_off", "Tmr_move_0_off",
                                           "Tmr_move_1_off"};
// The bout screen's corner below the player's panel holds nothing of the game.
constexpr const char* assist_label = "Lbl_assist";
constexpr int assist_left = 16, assist_top = 448;

bool plain(const ui::KeyPress& k) {
    return !k.ctrl && !k.alt;
}

}  // namespace

Shell::Shell(ui::Application& app, std::optional<std::filesystem::path> settings_folder)
    : app_(app) {
    if (settings_folder) {
        file_ = std::make_unique<SettingsFile>(*settings_folder);
        const std::string fault = file_->load(settings_);
        if (!fault.empty()) app_.report_once("settings:load", "Settings: " + fault);
    }
    apply();
}

std::optional<std::string> Shell::set(std::string_view name, const SettingValue& value) {
    if (auto why = settings_.set(name, value)) return why;
    // The player's own choice beats whatever the start asked for.
    if (name == "language") forced_language_.clear();
    apply();
    save();
    return std::nullopt;
}

std::optional<std::string> Shell::set_all(
    const std::vector<std::pair<std::string, SettingValue>>& values) {
    Settings next = settings_;
    for (const auto& [name, value] : values) {
        if (auto why = next.set(name, value)) return name + " " + *why;
    }
    settings_ = next;
    apply();
    save();
    return std::nullopt;
}

void Shell::restore_defaults() {
    settings_.restore_defaults();
    apply();
    save();
}

void Shell::apply() {
    apply_mix();
    apply_assist();
    apply_display();
    apply_language();
}

void Shell::save() {
    if (!file_) return;
    const std::string why = file_->save(settings_);
    if (!why.empty()) app_.report_once("settings:save", "Settings cannot be saved: " + why);
}

void Shell::apply_mix() {
    ui::Mix mix;
    mix.music_volume = static_cast<int>(settings_.integer("music_volume"));
    mix.effects_volume = static_cast<int>(settings_.integer("effects_volume"));
    mix.muted = settings_.flag("muted");
    app_.audio().set_mix(mix);
}

void Shell::apply_assist() {
    ui::Form* bout = app_.find_form("Form1");
    if (!bout) return;
    const double scale = settings_.decimal("assist");
    for (const char* name : reaction_timers) {
        if (ui::Timer* t = bout->find_timer(name)) t->set_scale(scale);
    }
    ui::Control* label = bout->find_control(assist_label);
    if (!label) {
        if (scale == 1.0) return;
        label = &bout->add<ui::Label>(assist_label, nullptr, assist_left, assist_top, 0, 0);
        label->set_font({12, true, ui::clWindowText});
    }
    char text[32];
    std::snprintf(text, sizeof text, "ASSIST ×%.1f", scale);
    label->set_caption(text);
    label->set_visible(scale != 1.0);
}

void Shell::start_language(const std::string& language, bool over_settings) {
    start_language_ = language;
    forced_language_ = over_settings ? language : "";
    apply_language();
}

void Shell::apply_language() {
    std::string want = forced_language_;
    if (want.empty()) want = settings_.word("language");
    if (want.empty()) want = start_language_;
    if (want == app::language()) return;
    // Only texts change: every one is translated as it is drawn, so the next frame shows them.
    if (use_language(want)) app_.changed();
}

void Shell::next_language() {
    const auto& list = languages();
    auto at = std::find(list.begin(), list.end(), app::language());
    const std::size_t i = at == list.end() ? 0 : static_cast<std::size_t>(at - list.begin());
    set("language", list[(i + 1) % list.size()]);
}

bool Shell::bout_action(bool from_pad, std::string_view name) {
    for (const BoutAction& a : bout_actions()) {
        const std::string setting = std::string(from_pad ? "pad." : "keys.") + std::string(a.name);
        if (settings_.word(setting) == name && run_bout_action(app_, a)) return true;
    }
    return false;
}

ui::MouseButton Shell::mouse_button(ui::MouseButton pressed) const {
    if (!settings_.flag("swap_buttons")) return pressed;
    return pressed == ui::MouseButton::left ? ui::MouseButton::right : ui::MouseButton::left;
}

bool Shell::click_taken() {
    if (!help_shown_) return false;
    close_help();
    return true;
}

void Shell::show_help() {
    if (help_shown_ || app_.ended()) return;
    help_shown_ = true;
    help_paused_ = app_.pause();
    app_.changed();
}

void Shell::close_help() {
    if (!help_shown_) return;
    help_shown_ = false;
    if (help_paused_) app_.resume();
    help_paused_ = false;
    app_.changed();
}

ui::Rect Shell::help_rect(int client_width, int client_height) {
    const int w = 600, h = 310;
    const int left = (client_width - w) / 2, top = (client_height - h) / 2;
    return {left, top, left + w, top + h};
}

bool Shell::pad(std::string_view button) {
    if (app_.ended()) return false;
    if (help_shown_) {
        close_help();
        return true;
    }
    // A binding waiting for its button takes every one, Start and Back included.
    if (menu_shown() && menu_.waiting()) return menu_took(menu_.pad(button));
    if (button == "back") {
        show_help();
        return true;
    }
    if (button == "start") {
        toggle_pause();
        return true;
    }
    if (menu_shown()) return menu_took(menu_.pad(button));
    if (app_.paused()) return false;
    if (bout_action(true, button)) return true;
    if (run_screen_shortcut(app_, "", button) || run_pad_menu(app_, button)) {
        strong_focus_ = true;
        app_.changed();
        return true;
    }
    return false;
}

ui::Size Shell::form_size() const {
    auto shown = app_.visible_forms();
    const ui::Form* f = shown.empty() ? app_.main_form() : shown.front();
    if (!f || f->client_width() <= 0 || f->client_height() <= 0) return {640, 480};
    return {f->client_width(), f->client_height()};
}

void Shell::attach_display(Display& display) {
    display_ = &display;
    zoom_ = 0;
    shown_fullscreen_ = false;
    apply_display();
}

// Shows what the settings say, as far as the display allows: a remembered zoom that no longer
// fits is shown smaller but stays remembered.
void Shell::apply_display() {
    if (!display_) return;
    const ui::Size form = form_size();
    const ui::Size area = display_->usable_area();
    const auto* row = find_setting("zoom");
    const int most = ui::largest_zoom(form, area, 100, static_cast<int>(row->high));
    const auto chosen = static_cast<int>(settings_.integer("zoom"));
    const int zoom = chosen > 0 ? std::min(chosen, most)
                                : ui::largest_zoom(form, area, 90, static_cast<int>(row->high));
    if (zoom != zoom_) {
        zoom_ = zoom;
        display_->show_zoom(zoom);
    }
    const bool full = settings_.flag("fullscreen");
    const bool smooth = settings_.word("fit") == "smooth";
    if (full != shown_fullscreen_ || (full && smooth != shown_smooth_)) {
        shown_fullscreen_ = full;
        shown_smooth_ = smooth;
        display_->show_fullscreen(full, smooth);
    }
}

void Shell::step_zoom(int steps) {
    if (!display_) return;
    const auto* row = find_setting("zoom");
    const int most =
        ui::largest_zoom(form_size(), display_->usable_area(), 100, static_cast<int>(row->high));
    const int z = std::clamp(zoom_ + steps, 1, std::max(1, most));
    if (z != zoom_) set("zoom", std::int64_t{z});
}

void Shell::toggle_fullscreen() {
    set("fullscreen", !settings_.flag("fullscreen"));
}

void Shell::run_hotkey(int action) {
    switch (static_cast<Action>(action)) {
        case Action::pause:
            toggle_pause();
            break;
        case Action::mute:
            toggle_mute();
            break;
        case Action::music_down:
            step_volume("music_volume", -1);
            break;
        case Action::music_up:
            step_volume("music_volume", 1);
            break;
        case Action::effects_down:
            step_volume("effects_volume", -1);
            break;
        case Action::effects_up:
            step_volume("effects_volume", 1);
            break;
        case Action::quit:
            quit();
            break;
        case Action::zoom_in:
            step_zoom(1);
            break;
        case Action::zoom_out:
            step_zoom(-1);
            break;
        case Action::fullscreen:
            toggle_fullscreen();
            break;
        case Action::leave_fullscreen:
            set("fullscreen", false);
            break;
        case Action::language:
            next_language();
            break;
    }
}

bool Shell::key(const ui::KeyPress& k) {
    if (app_.ended()) return false;
    if (help_shown_) {
        // The key that opened it, held, does not close it again.
        if (!k.repeat) close_help();
        return true;
    }
    // A binding waiting for its key takes every one, the game's own included, to refuse them.
    if (menu_shown() && menu_.waiting()) return menu_took(menu_.key(k));
    if (k.name == "f1" && plain(k)) {
        if (!k.repeat) show_help();
        return true;
    }
    // In fullscreen Escape gives the window back first (the hotkeys' row). In a window it has
    // nothing to leave: it opens the pause menu, and inside the menu it goes back.
    if (k.name == "escape" && plain(k) && !k.shift && !fullscreen()) {
        if (menu_shown()) return menu_took(menu_.key(k));
        if (!k.repeat) open_menu();
        return true;
    }
    if (const auto a = action_of(k)) {
        // Escape is the shell's only in fullscreen.
        if (*a == Action::leave_fullscreen && !fullscreen()) return false;
        // Holding a key steps a volume on, but never toggles again, nor resizes the window.
        const bool steps = *a == Action::music_down || *a == Action::music_up ||
                           *a == Action::effects_down || *a == Action::effects_up;
        if (k.repeat && !steps) return true;
        run_hotkey(static_cast<int>(*a));
        return true;
    }
    if (menu_shown()) return menu_took(menu_.key(k));
    if (app_.paused()) return false;
    // A held key is not a stream of clicks.
    if (plain(k) && !k.repeat && bout_action(false, k.name)) return true;
    const bool shortcut =
        plain(k) && !k.shift && !k.repeat && run_screen_shortcut(app_, k.name, "");
    if (shortcut) {
        strong_focus_ = true;
        app_.changed();
        return true;
    }
    if (const auto fk = form_key(k)) {
        strong_focus_ = true;
        app_.changed();
        app_.key(*fk);
        return true;
    }
    return false;
}

void Shell::focus_lost() {
    // A pause the help made passes to the menu: closing the help then leaves the game paused,
    // as after any focus loss.
    if (std::exchange(help_paused_, false)) {
        menu_.reset();
        return;
    }
    open_menu();
}

void Shell::toggle_pause() {
    if (app_.paused()) {
        resume();
    } else {
        open_menu();
    }
}

void Shell::open_menu() {
    if (app_.pause()) menu_.reset();
}

void Shell::resume() {
    app_.resume();
}

bool Shell::menu_took(bool took) {
    // The menu is drawn from its own state, which the application does not see change.
    if (took) app_.changed();
    return took;
}

bool Shell::menu_click(std::string_view item, ui::MouseButton pressed) {
    if (!menu_shown()) return false;
    return menu_took(menu_.click(item, mouse_button(pressed) == ui::MouseButton::left));
}

bool Shell::menu_wheel(std::string_view item, int notches) {
    return menu_shown() && menu_took(menu_.wheel(item, notches));
}

void Shell::toggle_mute() {
    set("muted", !settings_.flag("muted"));
}

void Shell::step_volume(std::string_view name, int steps) {
    const SettingRow* row = find_setting(name);
    const auto v = settings_.integer(name) + static_cast<std::int64_t>(steps * row->step);
    set(name, std::clamp<std::int64_t>(v, static_cast<std::int64_t>(row->low),
                                       static_cast<std::int64_t>(row->high)));
}

void Shell::quit() {
    auto shown = app_.visible_forms();
    if (!shown.empty()) {
        app_.close(*shown.front());
    } else {
        app_.terminate();
    }
}

bool Shell::reserved(const ui::KeyPress& k) {
    return action_of(k).has_value();
}

}  // namespace app
