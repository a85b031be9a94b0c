// Pause, mute and volumes in the whole game through the driver: a pause at any moment moves
// every later event by exactly its length; sound control changes nothing the game does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

// What a run did: every sound operation with its time, then the state it ended in.
struct Trace {
    std::vector<std::string> sounds;
    std::string state;
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (l != "end") out.push_back(l);
    }
    return out;
}

// A sound line "TIME PLAYER OP" moved by `by` ms when it comes after `from`.
std::string shifted(const std::string& line, long long from, long long by) {
    const auto space = line.find(' ');
    const long long t = std::stoll(line.substr(0, space));
    return std::to_string(t > from ? t + by : t) + line.substr(space);
}

const char* const state_paths[] = {
    "Form1.hp[0]",
    "Form1.hp[1]",
    "Form1.pos[0]",
    "Form1.pos[1]",
    "Form1.gap",
    "Form1.fin_cnt",
    "Form1.Lbl_msg_1.caption",
    "Form1.Lbl_tgt_0.visible",
    "Form1.Lbl_tgt_1.visible",
    "Form5.step",
    "Form5.stage",
};

// `script` starts the run; the game then plays by itself for `length` ms of game time, paused
// for `pause` ms after `at` ms of it when `pause` is not 0. Between steps `between` runs.
Trace play(const std::string& script, int length, int at, int pause,
           const std::string& between = "") {
    test::Game g(7);
    Trace t;
    g.run(script + "wait 0\n");
    const int step = 50;
    for (int ms = 0; ms < length; ms += step) {
        if (pause != 0 && ms <= at && at < ms + step) {
            g.run("wait " + std::to_string(at - ms) + "\nkey p\nwait " + std::to_string(pause) +
                  "\nkey pause\nwait " + std::to_string(ms + step - at) + "\n");
        } else {
            g.run("wait " + std::to_string(step) + "\n");
        }
        if (!between.empty() && ms % 1000 == 0) g.run(between);
        for (const auto& l : lines_of(g.run("sounds\n"))) t.sounds.push_back(l);
    }
    for (const char* p : state_paths) t.state += std::string(p) + "=" + g.get(p) + "\n";
    t.state += "screen=" + g.get("screen") + "\n";
    return t;
}

const std::string vs = test::vs_bout(0, 5);
const std::string story = "click Form3.Btn_story\nclick Form4.Btn_enter\n";

TEST(PauseInGame, EveryLaterEventComesExactlyThePauseLater) {
    // Moments of the lead-in, of marks with part of their window left, of rushes and of the
    // knock-out's finish, in a VS bout and in the story's first stage that nobody fights back in.
    struct Case {
        const char* what;
        const std::string& script;
        int length;
    };
    const Case runs[] = {{"VS", vs, 90000}, {"story", story, 40000}};
    const int moments[] = {1, 999, 1999, 3010, 5333, 6100, 7777, 12345, 20011, 26500, 33333};
    for (const Case& r : runs) {
        const Trace plain = play(r.script, r.length, 0, 0);
        ASSERT_GT(plain.sounds.size(), 10u) << r.what;
        for (int at : moments) {
            SCOPED_TRACE(std::string(r.what) + " paused at " + std::to_string(at));
            const int pause = 2345;
            const Trace paused = play(r.script, r.length, at, pause);
            // Both runs are cut at the same game time: the paused one saw `pause` ms more.
            std::vector<std::string> expected;
            for (const auto& l : plain.sounds) expected.push_back(shifted(l, at, pause));
            const long long first = std::stoll(plain.sounds.front());
            EXPECT_EQ(paused.sounds, expected) << "from " << first;
            EXPECT_EQ(paused.state, plain.state);
        }
    }
}

TEST(PauseInGame, TheLeadInsCallComesAfterTwoSecondsOfUnpausedTime) {
    test::Game g;
    g.run(vs + "wait 700\nkey p\nwait 5000\nkey p\nwait 1299\n");
    EXPECT_NE(g.get("Form1.Lbl_msg_1.caption"), "Ｆ　Ｉ　Ｇ　Ｈ　Ｔ　！");
    g.run("wait 1\n");
    EXPECT_EQ(g.get("Form1.Lbl_msg_1.caption"), "Ｆ　Ｉ　Ｇ　Ｈ　Ｔ　！");
}

TEST(PauseInGame, AMarkKeepsTheWindowItHadLeft) {
    // The CP's jab comes at 3000 ms with a guard window of its own; paused 400 ms into it.
    auto g = test::started_bout(0, 0);
    g->run("rng 99 0 0 99 0 99\nwait 3000\n");
    ASSERT_EQ(g->get("Form1.Lbl_tgt_0.visible"), "1");
    const int window = g->get_int("Form1.Tmr_tgt_0_off.interval");
    g->run("wait 400\nkey p\nwait 10000\n");
    EXPECT_EQ(g->get("Form1.Lbl_tgt_0.visible"), "1");
    EXPECT_NE(g->run("click Form1.Lbl_tgt_0\n").find("error: the game is paused"),
              std::string::npos);
    g->run("key p\nwait " + std::to_string(window - 400 - 1) + "\n");
    EXPECT_EQ(g->get("Form1.Lbl_tgt_0.visible"), "1");
    // Still in time: the guard holds.
    const int hp = g->get_int("Form1.hp[0]");
    g->run("click Form1.Lbl_tgt_0\nwait 2000\n");
    EXPECT_EQ(g->get_int("Form1.hp[0]"), hp);
}

TEST(PauseInGame, FocusLossPausesAndFocusGainDoesNot) {
    auto g = test::started_bout(0, 0);
    struct Step {
        const char* command;
        const char* paused;
    };
    const Step steps[] = {
        {"focus out", "1"}, {"focus in", "1"},  {"key p", "0"}, {"focus out", "1"},
        {"focus out", "1"}, {"key pause", "0"}, {"key p", "1"}, {"focus in", "1"},
    };
    for (const Step& s : steps) {
        g->run(std::string(s.command) + "\n");
        EXPECT_EQ(g->get("app.paused"), s.paused) << s.command;
    }
}

TEST(SoundControl, MuteAndVolumesChangeNothingTheGameDoes) {
    const std::string keys = "key m\nkey leftbracket\nkey minus\nkey equals\nkey m\nkey m\n";
    const Trace plain = play(vs, 40000, 0, 0);
    const Trace fiddled = play(vs, 40000, 0, 0, keys);
    EXPECT_EQ(fiddled.sounds, plain.sounds);
    EXPECT_EQ(fiddled.state, plain.state);
}

TEST(SoundControl, KeysStepTheVolumesWithinTheirRange) {
    test::Game g;
    struct Step {
        const char* key;
        const char* music;
        const char* effects;
        const char* muted;
    };
    const Step steps[] = {
        {"rightbracket", "100", "100", "0"}, {"leftbracket", "90", "100", "0"},
        {"minus", "90", "90", "0"},          {"m", "90", "90", "1"},
        {"equals", "90", "100", "1"},        {"m", "90", "100", "0"},
    };
    for (const Step& s : steps) {
        g.run(std::string("key ") + s.key + "\n");
        EXPECT_EQ(g.get("app.music_volume"), s.music) << s.key;
        EXPECT_EQ(g.get("app.effects_volume"), s.effects) << s.key;
        EXPECT_EQ(g.get("app.muted"), s.muted) << s.key;
    }
    for (int i = 0; i < 12; ++i) g.run("key leftbracket\n");
    EXPECT_EQ(g.get("app.music_volume"), "0");
}

TEST(Keys, CtrlQClosesTheGameAsTheCloseBoxDoes) {
    for (const char* setup : {"", "click Form3.Btn_vs\n", "key p\n"}) {
        test::Game g;
        g.run(setup);
        EXPECT_EQ(g.run("key ctrl+q\n"), "ended\n") << setup;
    }
    test::Game g;
    EXPECT_EQ(g.run("key q\n"), "");  // q alone is no key of the game's
    EXPECT_EQ(g.run("key nosuchkey\n"), "error: no key nosuchkey\n");
}

}  // namespace
