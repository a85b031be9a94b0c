#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/display.h"
#include "app/help.h"
#include "app/menu.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "ui/application.h"
#include "ui/image.h"
#include "ui/keys.h"

namespace app {

// Everything around the game's rules that the player controls: pause, the sound's mute and
// volumes, the settings that stay, and the keys for them. The window and the driver hand it
// every key and focus change; what it does not take goes on to the forms.
class Shell {
public:
    // Without a folder nothing is read or written (the driver's default, keeping tests
    // hermetic). A fault in the settings file is reported once through the application.
    Shell(ui::Application& app, std::optional<std::filesystem::path> settings_folder);

    const Settings& settings() const { return settings_; }
    // Changes a setting, applies it at once and writes the file. Returns why it was refused.
    std::optional<std::string> set(std::string_view name, const SettingValue& value);
    // Changes several settings together, all or none, and writes the file once.
    std::optional<std::string> set_all(
        const std::vector<std::pair<std::string, SettingValue>>& values);
    // Every setting back to its default, applied and written once.
    void restore_defaults();

    // A key pressed in the game's window. Returns false when nothing took it.
    bool key(const ui::KeyPress& k);
    // A gamepad button pressed, by SDL's name for it ("a", "dpup"). Returns false when nothing
    // took it.
    bool pad(std::string_view button);
    // The mouse button the game takes for the one pressed: swapped for the left hand.
    ui::MouseButton mouse_button(ui::MouseButton pressed) const;
    // A click anywhere on the window. Returns true when the shell took it (it closed the help),
    // and the game must not see it.
    bool click_taken();
    // Whether the keyboard or the pad moved about since the mouse last clicked: the focus is then
    // drawn strong enough to follow from across a room.
    bool strong_focus() const { return strong_focus_; }
    void mouse_used() { strong_focus_ = false; }

    // The help (F1): what every key and button does, over any screen; the game stands still
    // while it is shown, and any key or click closes it.
    bool help_shown() const { return help_shown_; }
    void show_help();
    void close_help();
    std::vector<HelpLine> help_lines() const { return app::help_lines(settings_); }
    static ui::Rect help_rect(int client_width, int client_height);
    // The window lost the input focus, or was minimised or hidden: the game pauses. Getting
    // the focus back does not resume it.
    void focus_lost();

    void toggle_pause();
    // Pauses the game, which shows the pause menu on its first page; resumes it.
    void open_menu();
    void resume();
    // The pause menu is shown while the game is paused and the help is not over it.
    bool menu_shown() const { return app_.paused() && !help_shown_; }
    const Menu& menu() const { return menu_; }
    // A click on one of the menu's items by the mouse button pressed (swapped for the left
    // hand), and a notch of the wheel over one. False when the menu is not shown or has no
    // such item.
    bool menu_click(std::string_view item, ui::MouseButton pressed);
    bool menu_wheel(std::string_view item, int notches);
    void toggle_mute();
    void step_volume(std::string_view name, int steps);
    // Closes the game as the window's close box does.
    void quit();

    // The display the game is shown on, from now on told the zoom and fullscreen. At the first
    // run (zoom 0 in the settings) the zoom is the largest at which the window fits within 90 %
    // of the display's usable area; a remembered zoom is shown as far as it fits.
    void attach_display(Display& display);
    // The display is going away: zoom and fullscreen are only remembered from now on.
    void detach_display() { display_ = nullptr; }
    // One zoom step within what fits the display; remembered in the settings.
    void step_zoom(int steps);
    void toggle_fullscreen();
    // The zoom the window has (0 before a display is attached) and whether it is fullscreen.
    int zoom() const { return zoom_; }
    bool fullscreen() const { return settings_.flag("fullscreen"); }

    // The language shown when the settings name none: the desktop's for the game, `ja` for the
    // driver. Over the settings it is shown until the player chooses one (the driver's --lang).
    void start_language(const std::string& language, bool over_settings);

    // The keys of the shell itself, which no other binding may take.
    static bool reserved(const ui::KeyPress& k);

private:
    // One of the shell's own actions (the hotkey table's), by its number.
    void run_hotkey(int action);
    void apply();
    bool menu_took(bool took);
    void apply_mix();
    void apply_assist();
    void apply_display();
    ui::Size form_size() const;
    void apply_language();
    // The switching key: the next language the game speaks, remembered in the settings.
    void next_language();
    void save();
    bool bout_action(bool from_pad, std::string_view name);

    ui::Application& app_;
    Settings settings_;
    std::unique_ptr<SettingsFile> file_;
    bool help_shown_ = false;
    bool help_paused_ = false;  // the help paused the game, so closing it resumes
    bool strong_focus_ = false;
    Menu menu_{*this};
    Display* display_ = nullptr;
    int zoom_ = 0;
    bool shown_fullscreen_ = false;
    bool shown_smooth_ = false;
    std::string start_language_ = "ja";
    std::string forced_language_;
};

}  // namespace app
