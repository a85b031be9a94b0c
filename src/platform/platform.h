#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "app/shell.h"
#include "platform/x11.h"
#include "ui/application.h"
#include "ui/clock.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/media.h"

// The SDL front end: the only code that knows SDL.
namespace platform {

// A data file of the game, looked up only in the game's own places: the install's data folder
// (../share/brellon from the executable's folder), then beside the executable. Never the current
// folder, which may be anyone's. Returns the path of the first entry there, of whatever kind, so
// that its reader can say what is wrong with it; the empty string when there is none.
std::string find_data_file(const std::string& relative);
// The same look-up from a given executable folder.
std::string find_data_file_in(const std::string& program_folder, const std::string& relative);
// The folder of the translation catalogues (LANG/LC_MESSAGES/brellon.mo), the same way: the
// install's ../share/locale, then `locale` beside the executable, as the build folder has it.
// The empty string when neither is there.
std::string find_catalogue_folder_in(const std::string& program_folder);
std::string find_catalogue_folder();

// A data file's bytes, or what is wrong with it: missing, a folder, larger than `max_bytes`
// (refused before it is read), unreadable. `path` is a path found as above.
struct DataBytes {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;
};
DataBytes read_data_file(const std::string& path, std::uintmax_t max_bytes);

// The largest file each kind of data may be; every file of the game is far smaller.
inline constexpr std::uintmax_t max_picture_bytes = 16 * 1024 * 1024;
inline constexpr std::uintmax_t max_sound_bytes = 32 * 1024 * 1024;
// The largest picture decoded; the game's own are at most 640 x 480.
inline constexpr std::int64_t max_picture_side = 4096;

// Reads a PNG file (relative to the data folders above) into a picture. Its size is read from
// its header first: one too large is refused before it is decoded.
ui::LoadedImage load_png(const std::string& relative);

// The standard error report: a message box where one can be shown (SDL's, else a plain X window
// of our own), else a line on stderr.
void show_error(const std::string& message);

// Milliseconds since the clock was made, from the monotonic system clock.
class RealClock final : public ui::Clock {
public:
    RealClock();
    std::int64_t now() const override;

private:
    std::uint64_t start_;
};

// Sound through SDL2_mixer: one channel per effect player, MIDI through FluidSynth. Each open
// tells the file's length, so the player itself reports the end when the last event has played.
// Without an audio device or a SoundFont it plays nothing and says so once on stderr.
std::unique_ptr<ui::AudioDevice> make_sdl_audio();

// Draws a form into a PNG file without any window (a software renderer on a surface), with the
// pause menu over it when one is given, at a zoom (see FormRenderer::set_view). Returns the
// empty string, or what went wrong.
// The help sign takes the menu's place when both are given; a strong focus as the window
// draws it after keyboard or pad use.
struct HelpSign {
    ui::Rect rect;
    std::vector<std::pair<std::string, std::string>> lines;
};
std::string save_form_png(const ui::Form& form, const std::string& path,
                          const app::MenuView* menu = nullptr, const HelpSign* help = nullptr,
                          bool strong_focus = false, int zoom = 1);
// The help sign of the shell as it stands now, over a form of this client size.
HelpSign help_sign(const app::Shell& shell, int client_width, int client_height);

// What the shell lays over a form of this client size now. Only what is shown is made: the
// window asks once a frame.
struct ShellOverlays {
    std::optional<app::MenuView> menu;
    std::optional<HelpSign> help;
    bool strong_focus = false;
};
ShellOverlays shell_overlays(const app::Shell& shell, int client_width, int client_height);

// The game's name for an SDL key (see ui::KeyPress), or the empty string for one it has none for.
std::string key_name(int sdl_keycode);

// The game's one window: shows whichever form is visible, feeds it mouse, keyboard, window moves
// and closes, and fires timers on the real clock; returns when the run has ended.
// Returns false, with a reason, when no window can be opened.
struct WindowResult {
    bool ok = true;
    std::string error;
};
// What the benchmarks watch: each frame as it has been presented.
struct WindowHooks {
    std::function<void()> after_present;
};
WindowResult run_window(ui::Application& app, app::Shell& shell, const WindowHooks& hooks = {});

// The whole program: start-up, the window's loop until the title closes, the exit status.
// `started` runs once the game exists, before the first frame.
struct RunOptions {
    WindowHooks hooks;
    std::function<void(ui::Application&, app::Game&)> started;
};
int run_game(const RunOptions& options = {});

}  // namespace platform
