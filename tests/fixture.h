#pragma once

// A game on the virtual clock for tests: the driver in-process, with small test drawings in place
// of the real art, so a test can tell every pixel it expects.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/pictures.h"
#include "driver.h"

namespace test {

// A fresh folder of its own, removed with everything in it; the place of a settings.toml.
struct SettingsFolder {
    std::filesystem::path dir;
    SettingsFolder();
    ~SettingsFolder();
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;
    std::filesystem::path file() const { return dir / "settings.toml"; }
    void write(const std::string& text) const;
    // A whole file of the folder (or any other), as text.
    std::string read(const std::filesystem::path& p) const;
};

// The driver's stand-in drawings (drive::test_drawings: the places of their key colours and
// marker columns are written there).
app::Pictures test_pictures();

// The whole game behind the driver's protocol. run() takes one or more lines and returns the
// answers they gave, one a line.
class Game {
public:
    explicit Game(std::uint64_t seed = 1);
    // As `brellon-drive --settings DIR` runs it: DIR/settings.toml read and written.
    Game(std::uint64_t seed, const std::filesystem::path& settings_folder);
    std::string run(const std::string& lines);
    // One answer, without its newline.
    std::string get(const std::string& path) { return strip(run("get " + path)); }
    int get_int(const std::string& path);
    drive::Driver& driver() { return driver_; }

private:
    static std::string strip(std::string s);
    app::Pictures pictures_;
    std::ostringstream out_;
    drive::Driver driver_;
};

// The lines that pick roster boxers p (the player) and c (the CP) on the VS screen from the
// title, at a difficulty (0 EASY, 1 NORMAL, 2 HARD), and press ENTER.
std::string vs_bout(int p, int c, int level = 1);

// A VS bout between roster boxers p and c run up to the bout start, 2000 ms after its set-up,
// with the sound log emptied. Its cycles first tick 3000 ms later, the CP's first.
std::unique_ptr<Game> started_bout(int p, int c, int level = 1);

// A command's one answer, without its newline.
std::string answer(Game& g, const std::string& command);

// The ground colour of portrait k of the test drawings, as the driver prints it.
std::string portrait_ground(int k);

// Commands and the one answer each should give; for has_values, paths and what `get` should
// answer for them.
using Answers = std::vector<std::pair<std::string, std::string>>;

// Runs each command in turn and names every one whose answer differs:
// EXPECT_TRUE(test::has_answers(g, {{"pixel Form1.Img_ring 40 146", "#404040"}})).
::testing::AssertionResult has_answers(Game& g, const Answers& expected);
// The same for `get PATH`: EXPECT_TRUE(test::has_values(g, {{"Form1.gap", "1"}})).
::testing::AssertionResult has_values(Game& g, const Answers& expected);

// Where the boxers stand, set before the first cycle ticks.
// The CP cornered on the last cell with the player beside her.
inline const std::string cp_cornered = "set Form1.pos[0] 5\nset Form1.pos[1] 6\nset Form1.gap 0\n";
// The player cornered on cell 0 with the CP beside him.
inline const std::string player_cornered =
    "set Form1.pos[0] 0\nset Form1.pos[1] 1\nset Form1.gap 0\n";
// Close range in the middle of the ring.
inline const std::string close_range = "set Form1.pos[0] 3\nset Form1.gap 0\n";

// Forced draws for the first ticks of a started bout: the CP's cycle first, then the player's.
// Which way each tick goes depends on the boxers' statistics; these hold for the pairs the tests
// use (the comments there say which).
// The CP idles; the player is offered a jab ("○").
inline const std::string jab_for_the_player = "rng 99 99 99 0 0 99\n";
// The same, with a CP that finds no move at long range whatever her AG.
inline const std::string jab_for_the_player_any_cp = "rng 0 99 99 0 0 99\n";
// The CP jabs; the player idles.
inline const std::string jab_from_the_cp = "rng 99 0 0 99 99 99\n";
// The CP jabs; the player's move tick finds no move (0, 99), whatever his AG.
inline const std::string jab_from_the_cp_any_player = "rng 99 0 0 99 0 99\n";
// With the CP cornered: the player is offered a hook press as a rush start ("☆").
inline const std::string star_for_the_player = "rng 99 99 99 0 0 0 99 0\n";
// With the player cornered: the CP's hook comes as a rush start ("☆").
inline const std::string star_from_the_cp = "rng 99 0 0 99 0 99 99\n";
// The CP idles; the player is offered a step in (Lbl_move_0_1).
inline const std::string step_in_for_the_player = "rng 99 99 0 0\n";
// The CP steps in; the player idles.
inline const std::string step_in_from_the_cp = "rng 0 0 0 99 99\n";
// Both are offered a step in.
inline const std::string step_in_for_both = "rng 0 0 0 0 0\n";

// From the moment the bout screen comes up to the moment the screen after it comes up: the
// player's jab knocks out a CP left with 1 hit point. The cycles first tick 3000 ms after the
// 2000 ms lead-in, the CP's first: a move tick that finds no move at long range (0, 99), whatever
// her AG; then the player's attack tick (99, 0) offers a jab without a press (0, 99), and the
// click knocks her out.
void win_bout(Game& g);
// The same span: the CP's jab (99, 0, then 0, 99) lands on a player left with 1 hit point when
// the guard window, at most 1300 ms, runs out; the player's move tick finds no move (0, 99).
void lose_bout(Game& g);

}  // namespace test
