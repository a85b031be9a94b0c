/*
 * Provides the test helpers: a throwaway settings folder, a Game that feeds script lines to an
 * in-process driver and collects its answers in a string stream, builders for VS bout scripts, and
 * assertion helpers that check many answers in one go. Every helper goes through Game::run, which
 * empties the collected output first, so any answer it returns belongs only to the lines just
 * given.
 */
#include "fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "drawings.h"

namespace test {

SettingsFolder::SettingsFolder() {
    // mkdtemp creates the directory and overwrites the XXXXXX in place, so the template must be a
    // writable buffer, hence tmpl.data().
    std::string tmpl = (std::filesystem::temp_directory_path() / "brellon-test-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
}

SettingsFolder::~SettingsFolder() {
    // Removes the folder together with anything the game or a test wrote into it.
    std::filesystem::remove_all(dir);
}

void SettingsFolder::write(const std::string& text) const {
    // The temporary stream replaces any earlier file and is flushed and closed at the end of the
    // statement.
    std::ofstream(file()) << text;
}

std::string SettingsFolder::read(const std::filesystem::path& p) const {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

app::Pictures test_pictures() {
    return drive::test_drawings();
}

// Members are built in declaration order, so pictures_ and out_ already exist when driver_ is
// handed them.
Game::Game(std::uint64_t seed) : pictures_(test_pictures()), driver_(pictures_, seed, out_) {}

Game::Game(std::uint64_t seed, const std::filesystem::path& settings_folder)
    : pictures_(test_pictures()), driver_(pictures_, seed, out_, nullptr, settings_folder) {}

std::string Game::run(const std::string& lines) {
    // Without this reset an answer from an earlier batch would show up again in this one.
    out_.str("");
    std::istringstream in(lines);
    // Each line goes to the driver on its own; a last line without a newline is still run.
    for (std::string line; std::getline(in, line);) driver_.command(line);
    return out_.str();
}

int Game::get_int(const std::string& path) {
    const std::string s = get(path);
    try {
        return std::stoi(s);
    } catch (...) {
        // A non-numeric answer records a non-fatal failure and gives -9999, so the test goes on to
        // report its other checks.
        ADD_FAILURE() << "get " << path << " gave '" << s << "'";
        return -9999;
    }
}

std::string Game::strip(std::string s) {
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

std::string vs_bout(int p, int c, int level) {
    std::string s;
    // Counting from level 1: level 0 gives one down press, level 2 one up press, level 1 none.
    for (int i = level; i < 1; ++i) s += "arrow Form3.UpD_lv down\n";
    for (int i = 1; i < level; ++i) s += "arrow Form3.UpD_lv up\n";
    // Button 2+p picks roster boxer p, so p = 5 clicks Button7.
    return s + "click Form3.Btn_vs\nclick Form2.Button" + std::to_string(2 + p) +
           "\nclick Form2.Spb_cp\nclick Form2.Button" + std::to_string(2 + c) +
           "\nclick Form2.Btn_enter\n";
}

std::unique_ptr<Game> started_bout(int p, int c, int level) {
    auto g = std::make_unique<Game>();
    // The trailing `sounds` empties the sound log, so a test sees only the sounds made after the
    // bout start.
    g->run(vs_bout(p, c, level) + "wait 2000\nsounds\n");
    return g;
}

std::string answer(Game& g, const std::string& command) {
    std::string s = g.run(command + "\n");
    // Unlike strip, only one trailing newline is removed.
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

std::string portrait_ground(int k) {
    // Built once, on the first call.
    static const app::Pictures pictures = test_pictures();
    char buf[8];
    // The pixel at (50, 50), printed as # and six upper-case hex digits.
    std::snprintf(buf, sizeof buf, "#%06X",
                  static_cast<unsigned>(pictures.chr[static_cast<std::size_t>(k)].pixel(50, 50)));
    return buf;
}

::testing::AssertionResult has_answers(Game& g, const Answers& expected) {
    std::string wrong;
    // Every command is run even after a mismatch, so a failure lists all wrong answers at once.
    for (const auto& [command, want] : expected) {
        const std::string got = answer(g, command);
        if (got != want)
            wrong += "\n  " + command + " answered \"" + got + "\", not \"" + want + "\"";
    }
    if (wrong.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong;
}

::testing::AssertionResult has_values(Game& g, const Answers& expected) {
    Answers gets;
    for (const auto& [path, want] : expected) gets.emplace_back("get " + path, want);
    return has_answers(g, gets);
}

void win_bout(Game& g) {
    // The 5000 ms wait covers the 2000 ms lead-in and the 3000 ms to the first ticks; the 8000 ms
    // brings up the next screen.
    g.run("set Form1.hp[1] 1\n" + jab_for_the_player_any_cp +
          "wait 5000\nclick Form1.Lbl_tgt_1\nwait 8000\n");
}

void lose_bout(Game& g) {
    // 5000 ms to the first ticks, 1400 ms so that a guard window of at most 1300 ms runs out, then
    // 8000 ms to the next screen.
    g.run("set Form1.hp[0] 1\n" + jab_from_the_cp_any_player + "wait 5000\nwait 1400\nwait 8000\n");
}

}  // namespace test
