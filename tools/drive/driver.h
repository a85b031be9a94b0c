#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/display.h"
#include "app/game.h"
#include "app/shell.h"
#include "path.h"
#include "ui/application.h"
#include "ui/clock.h"
#include "ui/form.h"
#include "ui/media.h"
#include "ui/random.h"

namespace drive {

// The whole game on the virtual clock, played by a line protocol: one command a line in, at
// most one answer a line out (the sound log answers with several).
class Driver {
public:
    // Sounds go to `audio` when one is given (a real device: files are opened, nothing is
    // logged), else to a recording device that logs every operation for `sounds`.
    // With a settings folder, DIR/settings.toml is read and written as the game does with its
    // own; without one no settings file is touched.
    Driver(const app::Pictures& pictures, std::uint64_t seed, std::ostream& out,
           ui::AudioDevice* audio = nullptr,
           std::optional<std::filesystem::path> settings_folder = std::nullopt);
    ~Driver();

    // Runs one line; blank lines and comments do nothing.
    void command(const std::string& line);
    bool had_error() const { return had_error_; }

    ui::Application& app() { return app_; }
    app::Game& game() { return *game_; }
    app::Shell& shell() { return *shell_; }
    // What the shell told the display (zoom and fullscreen), for the checks on it.
    const app::HeadlessDisplay& display() const { return display_; }

private:
    // A command line: its text (a trailing CR removed) and its words, the command's name first.
    struct Line {
        std::string text;
        std::vector<std::string> words;
    };
    // One command of the protocol: the words that may follow its name, how many, and what runs
    // it. A line whose name or count matches no row "cannot read".
    struct Command {
        const char* name;
        const char* usage;
        std::size_t min_args, max_args;
        void (Driver::*run)(const Line&);
    };
    static const Command commands_[];

    void wait(const Line& line);
    void click(const Line& line);
    void arrow(const Line& line);
    void wheel(const Line& line);
    void click_menu(const Path& path, ui::MouseButton b);
    void get(const Line& line);
    void set(const Line& line);
    void pixel(const Line& line);
    void rng(const Line& line);
    void end(const Line& line);
    void sounds(const Line& line);
    void key(const Line& line);
    void pad(const Line& line);
    void focus(const Line& line);
    void place(const Line& line);
    void close(const Line& line);
    void screen(const Line& line);
    void shot(const Line& line);
    void time(const Line& line);

    // Lookups by name that say what is missing when they find nothing; `shape` is what a path
    // without a dot should have been.
    ui::Form* form_named(const std::string& name);
    ui::Form* path_form(const std::string& text, const char* shape, Path& path);
    ui::Control* control_at(const std::string& text);
    const ui::Field* field_at(ui::Form& form, const Path& path);
    ui::MediaPlayer* find_player(const std::string& text);
    bool field_index(const ui::Field& field, const std::vector<int>& idx, int& out) const;
    void get_form_value(ui::Form& form, const Path& path);
    void get_object_value(ui::Form& form, const Path& path);

    void error(const std::string& what);
    void answer(const std::string& text);

    std::ostream& out_;
    ui::VirtualClock clock_;
    ui::RecordingAudio recording_;
    ui::Random random_;
    ui::Application app_;
    std::unique_ptr<app::Game> game_;
    std::unique_ptr<app::Shell> shell_;
    app::HeadlessDisplay display_;
    bool had_error_ = false;
    bool ended_reported_ = false;
};

}  // namespace drive
