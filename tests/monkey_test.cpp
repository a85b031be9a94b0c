// The monkey: seeded random play with the game's invariants checked after every action.

#include "monkey.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/game.h"
#include "bout/bout_screen.h"
#include "screens/edit.h"
#include "screens/title.h"
#include "screens/vs.h"
#include "ui/media.h"

namespace {

using monkey::Invariant;

// The run must pass every check for all 3000 actions and finish at least one bout; a second run
// with the same options must give the same game, bout and win counts, so the play depends on the
// seed alone.
TEST(Monkey, ShortRunHoldsAndRepeats) {
    const app::Pictures pictures = monkey::monkey_pictures();
    monkey::MonkeyOptions o;
    o.seed = 20240611;
    o.actions = 3000;
    const monkey::MonkeyResult r = monkey::run_monkey(pictures, o);
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_EQ(r.actions, o.actions);
    EXPECT_GT(r.stats.bouts, 0u);

    const monkey::MonkeyResult again = monkey::run_monkey(pictures, o);
    EXPECT_EQ(again.stats.games, r.stats.games);
    EXPECT_EQ(again.stats.bouts, r.stats.bouts);
    EXPECT_EQ(again.stats.player_wins, r.stats.player_wins);
    EXPECT_EQ(again.stats.cp_wins, r.stats.cp_wins);
}

// Each fault is planted after an action; the check right after it must name its invariant.
struct Plant {
    // Used as the trace label, and by the shell test to pick its plant by name.
    const char* name;
    Invariant expected;
    monkey::Hook hook;
};

// True while the bout screen is up and Tmr_event is off; the hp, rush-interval and mark plants
// wait for this so they act only in that phase.
bool bout_fighting(drive::Driver& d) {
    const bout::BoutScreen& b = d.game().bout();
    return b.visible() && !b.Tmr_event.enabled();
}

std::vector<Plant> plants() {
    return {
        {"second screen", Invariant::one_screen,
         [](drive::Driver& d) {
             // Shows the VS screen while the title is still up, leaving two screens visible at
             // once.
             if (d.game().title().visible()) d.game().vs().show();
         }},
        {"off the line", Invariant::ring_line,
         [](drive::Driver& d) {
             // Puts 7 into pos[1], a position the ring_line check must reject.
             if (d.game().bout().visible()) d.game().bout().pos[1] = 7;
         }},
        {"hp rises", Invariant::hp_by_damage,
         [](drive::Driver& d) {
             // Raises hp with no damage dealt, which hp_by_damage must catch.
             if (bout_fighting(d)) d.game().bout().hp[1] += 1;
         }},
        {"rush runs over", Invariant::rush_counter,
         [](drive::Driver& d) {
             if (d.game().bout().visible()) d.game().bout().rush[0] = 7;
         }},
        {"half a rush", Invariant::rush_intervals,
         [](drive::Driver& d) {
             // Sets Tmr_clr's interval to 400, which rush_intervals must reject.
             if (bout_fighting(d)) d.game().bout().Tmr_clr.set_interval(400);
         }},
        {"gauge full", Invariant::gauges,
         [](drive::Driver& d) {
             // Moves the gauge to 100 out of step with the hp it should show.
             if (d.game().bout().visible()) d.game().bout().Pgb_hp_0.set_position(100);
         }},
        {"mark after the knock-out", Invariant::no_mark_after_ko,
         [](drive::Driver& d) {
             // Enables Tmr_finish and shows a move label in the same step, so a mark is up after
             // the knock-out has begun.
             bout::BoutScreen& b = d.game().bout();
             if (!bout_fighting(d)) return;
             b.Tmr_finish.set_enabled(true);
             b.Lbl_move_0_1.show();
         }},
        {"a point for free", Invariant::edit_points,
         [](drive::Driver& d) {
             if (d.game().edit().visible()) d.game().edit().pnt += 1;
         }},
        {"title back at HARD", Invariant::level_on_title,
         [title_up = true](drive::Driver& d) mutable {
             const bool up = d.game().title().visible();
             if (up && !title_up) d.game().title().level = 2;
             title_up = up;
         }},
        {"a handler throws", Invariant::error_report,
         [](drive::Driver& d) { d.app().run([] { throw std::runtime_error("planted"); }); }},
        {"a cycle ticks under the menu", Invariant::paused_still,
         [](drive::Driver& d) {
             bout::BoutScreen& b = d.game().bout();
             // Acts only while paused, with the bout up and Tmr_target_0_on enabled; calling
             // on_timer directly runs the cycle even though the clock stands still.
             if (!d.app().paused() || !b.visible() || !b.Tmr_target_0_on.enabled()) return;
             d.app().run([&b] { b.Tmr_target_0_on.on_timer(); });
         }},
        {"a binding taken without the swap", Invariant::settings_valid,
         [](drive::Driver& d) {
             if (!d.shell().menu_shown()) return;
             // Copies punch_left's binding onto guard with a plain set, so two actions share one
             // binding.
             d.shell().set("keys.guard", d.shell().settings().word("keys.punch_left"));
         }},
        {"mute not heard", Invariant::shell_applied,
         [](drive::Driver& d) {
             if (!d.shell().settings().flag("muted")) return;
             // A default ui::Mix is put on the audio device while the muted setting is on, so what
             // plays no longer follows the setting.
             ui::Mix loud;
             d.app().audio().set_mix(loud);
         }},
        {"a mark clicked under the menu", Invariant::input_to_marks,
         [](drive::Driver& d) {
             bout::BoutScreen& b = d.game().bout();
             if (!d.shell().menu_shown() || !b.Lbl_tgt_0.showing()) return;
             // Resumes just for the click, since a paused app refuses input, then pauses again so
             // the menu stays as it was.
             d.app().resume();
             d.app().click(b.Lbl_tgt_0, ui::MouseButton::left);
             d.app().pause();
         }},
    };
}

// Every plant, with seed 7 and up to 20000 actions, must fail on its own invariant and leave a
// script; a second run must give the identical report.
TEST(Monkey, CatchesEveryPlantedFaultTheSameWayTwice) {
    const app::Pictures pictures = monkey::monkey_pictures();
    for (const Plant& p : plants()) {
        SCOPED_TRACE(p.name);
        monkey::MonkeyOptions o;
        o.seed = 7;
        o.actions = 20000;
        o.after_action = p.hook;
        const monkey::MonkeyResult r = monkey::run_monkey(pictures, o);
        ASSERT_FALSE(r.ok);
        EXPECT_EQ(r.invariant, p.expected) << r.report;
        EXPECT_FALSE(r.script.empty());
        // Copies the hook afresh from the plant, so a hook with state, like the title plant's,
        // starts the second run as it started the first.
        o.after_action = p.hook;
        EXPECT_EQ(monkey::run_monkey(pictures, o).report, r.report);
    }
}

TEST(Monkey, ShrinksAFailingGameToAShorterOneThatFailsAlike) {
    const app::Pictures pictures = monkey::monkey_pictures();
    // Index 1 is "off the line".
    const Plant plant = plants()[1];  // off the line: fails as soon as a bout comes up
    monkey::MonkeyOptions o;
    o.seed = 11;
    o.actions = 20000;
    o.after_action = plant.hook;
    const monkey::MonkeyResult r = monkey::run_monkey(pictures, o);
    ASSERT_EQ(r.invariant, plant.expected) << r.report;
    // The recorded script replayed from the game's seed must fail alike before shrinking can mean
    // anything.
    ASSERT_EQ(monkey::replay(pictures, r.game_seed, r.script, plant.hook), plant.expected);

    // No time limit, so shrinking runs until it can remove no more lines.
    const auto lines = monkey::shrink(pictures, r.game_seed, r.script, plant.expected,
                                      std::chrono::milliseconds::max(), plant.hook);
    EXPECT_EQ(monkey::replay(pictures, r.game_seed, lines, plant.hook), plant.expected);
    EXPECT_LT(lines.size(), r.script.size());
    // Every line left is needed: without any one of them the bout never comes up.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Drops line i alone; the shrunk script must stop failing this way without it.
        auto fewer = lines;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_NE(monkey::replay(pictures, r.game_seed, fewer, plant.hook), plant.expected)
            << "line " << i << " (" << lines[i] << ") is not needed";
    }
}

TEST(Monkey, ShrinksAShellFaultToTheShellLinesThatMakeIt) {
    // Mute not heard: the game's own lines drop out, and what is left is the pause, the menu
    // and the mute, which a lenient replay plays again though the menu is not open for each.
    const app::Pictures pictures = monkey::monkey_pictures();
    // Invariant::none as the default, so the assert below fails if no plant has the name.
    Plant plant{"", Invariant::none, {}};
    for (const Plant& p : plants()) {
        if (std::string(p.name) == "mute not heard") plant = p;
    }
    ASSERT_EQ(plant.expected, Invariant::shell_applied);
    monkey::MonkeyOptions o;
    o.seed = 6;
    o.actions = 20000;
    o.after_action = plant.hook;
    const monkey::MonkeyResult r = monkey::run_monkey(pictures, o);
    ASSERT_EQ(r.invariant, plant.expected) << r.report;

    const auto lines = monkey::shrink(pictures, r.game_seed, r.script, plant.expected,
                                      std::chrono::milliseconds::max(), plant.hook);
    EXPECT_EQ(monkey::replay(pictures, r.game_seed, lines, plant.hook), plant.expected);
    EXPECT_LT(lines.size(), r.script.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // Only key, pad and menu lines are the shell's; any other line left means a game line was
        // kept.
        EXPECT_TRUE(l.starts_with("key ") || l.starts_with("pad ") ||
                    l.starts_with("click menu.") || l.starts_with("wheel menu."))
            << "line " << i << " (" << l << ") is not the shell's";
        auto fewer = lines;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_NE(monkey::replay(pictures, r.game_seed, fewer, plant.hook), plant.expected)
            << "line " << i << " (" << l << ") is not needed";
    }
}

}  // namespace
