// Leaving cleanly from every state, and clicks that race their own window timers.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

// From the title: opens VS selection, gives the player Button7 (roster boxer 5) and the CP Button2
// (roster boxer 0), then presses ENTER, so the bout's 2000 ms lead-in is still to run.
const char* const kVsBout =
    "click Form3.Btn_vs\nclick Form2.Button7\nclick Form2.Spb_cp\nclick Form2.Button2\n"
    "click Form2.Btn_enter\n";
// The 3000 ms wait gets past the story pre-match screen, so the scripts added after it begin with
// the bout's own 2000 ms lead-in.
const char* const kStoryBout = "click Form3.Btn_story\nclick Form4.Btn_enter\nwait 3000\n";

// Each case drives the game into one phase, checks that `screen` names the expected form, and
// closes that form; once the run has ended any further command, here a wait, must answer with an
// error.
TEST(Exit, ClosingTheVisibleWindowInEveryPhaseEndsTheRun) {
    struct Case {
        const char* phase;
        std::string script;
        const char* form;
    };
    // The star click starts the player's rush; the shake case adds 150 ms so that a panel shake is
    // under way.
    const std::string rush = "wait 2000\n" + test::cp_cornered + test::star_for_the_player +
                             "wait 3000\nclick Form1.Lbl_tgt_1\n";
    // The jab lands at 5000 on a CP with 1 hit point; the following 5000 ms wait falls between the
    // finish tick 4000 ms after the punch and the screen change 8000 ms after it.
    const std::string ko = "wait 2000\nset Form1.hp[1] 1\n" + test::jab_for_the_player_any_cp +
                           "wait 3000\nclick Form1.Lbl_tgt_1\n";
    // The CP's jab lands on a player with 1 hit point inside the 1400 ms, and 8000 ms later RETRY
    // and END are showing.
    const std::string lost = "wait 2000\nset Form1.hp[0] 1\n" + test::jab_from_the_cp_any_player +
                             "wait 3000\nwait 1400\nwait 8000\n";
    // The story's ending case sets step 6 before the knock-out, so 12000 ms after the winning
    // punch the screen shown is Form5.
    const Case cases[] = {
        {"title", "", "Form3"},
        {"VS selection", "click Form3.Btn_vs\n", "Form2"},
        {"edit", "click Form3.Btn_story\n", "Form4"},
        {"story pre-match", "click Form3.Btn_story\nclick Form4.Btn_enter\n", "Form5"},
        {"bout lead-in", std::string(kVsBout) + "wait 1000\n", "Form1"},
        {"a target up",
         std::string(kVsBout) + "wait 2000\n" + test::jab_for_the_player_any_cp + "wait 3000\n",
         "Form1"},
        {"during a rush", std::string(kVsBout) + rush, "Form1"},
        {"during the shake", std::string(kVsBout) + rush + "wait 150\n", "Form1"},
        {"between the finish ticks", std::string(kVsBout) + ko + "wait 5000\n", "Form1"},
        {"RETRY and END showing", std::string(kStoryBout) + lost, "Form1"},
        {"the story's ending",
         std::string(kStoryBout) + "set Form5.step 6\n" + ko + "wait 8000\nwait 4000\n", "Form5"},
    };
    for (const Case& c : cases) {
        test::Game g;
        g.run(c.script);
        ASSERT_EQ(g.run("screen\n"), std::string(c.form) + "\n") << c.phase;
        EXPECT_EQ(g.run(std::string("close ") + c.form + "\n"), "ended\n") << c.phase;
        // Nothing ticks once the run is over.
        EXPECT_EQ(g.run("wait 10000\n").substr(0, 6), "error:") << c.phase;
    }
}

TEST(Timing, AClickAndItsWindowTimerInTheSameMillisecond) {
    // The player's blue "○" (window 900 ms against DF 10) clicked at 5899, and at 5900 once its
    // timer has fired: the first lands, the second finds the target gone.
    for (int at : {899, 900}) {
        test::Game g;
        g.run(std::string(kVsBout) + "wait 2000\n" + test::jab_for_the_player + "wait 3000\n");
        g.run("wait " + std::to_string(at) + "\n");
        const std::string out = g.run("click Form1.Lbl_tgt_1\n");
        EXPECT_EQ(g.get_int("Form1.hp[1]"), at == 899 ? 94 : 100) << at;
        EXPECT_EQ(out.substr(0, 6), at == 899 ? "" : "error:") << at;
        // Whether the target was hit or ran out, the player's cycle timer is running again
        // afterwards.
        EXPECT_EQ(g.get("Form1.Tmr_target_1_on.enabled"), "1") << at;
    }
    // The red "○" guarded at the last millisecond, and one millisecond late.
    for (int at : {1099, 1100}) {
        test::Game g;
        // The picks are swapped: the player is roster boxer 0 (DF 10, 1100 ms to guard) and the CP
        // roster boxer 5.
        g.run(
            "click Form3.Btn_vs\nclick Form2.Button2\nclick Form2.Spb_cp\nclick Form2.Button7\n"
            "click Form2.Btn_enter\nwait 2000\n" +
            test::jab_from_the_cp + "wait 3000\n");
        g.run("wait " + std::to_string(at) + "\nclick Form1.Lbl_tgt_0\n");
        // At 1099 the guard comes first and hp stays 100; at 1100 the window timer fires first and
        // the jab takes 6.
        EXPECT_EQ(g.get_int("Form1.hp[0]"), at == 1099 ? 100 : 94) << at;
    }
}

TEST(Timing, DoubleClicksAndClicksOnAMarkJustHidden) {
    test::Game g;
    g.run(std::string(kVsBout) + "wait 2000\n" + test::jab_for_the_player + "wait 3000\n");
    // Both clicks come within the same millisecond; only the first can find the target.
    const std::string out = g.run("click Form1.Lbl_tgt_1\nclick Form1.Lbl_tgt_1\n");
    EXPECT_EQ(out.substr(0, 6), "error:");  // the second finds the target gone
    EXPECT_EQ(g.get_int("Form1.hp[1]"), 94);
    EXPECT_EQ(g.get_int("Form1.closed"), 1);
    // A move mark voided by the CP's move cannot be taken afterwards.
    test::Game m;
    // The CP's step-in goes through 950 ms after its tick, at 5950, and takes away the player's
    // blue mark.
    m.run(std::string(kVsBout) + "wait 2000\n" + test::step_in_for_both + "wait 3000\nwait 950\n");
    EXPECT_EQ(m.run("click Form1.Lbl_move_0_1\n").substr(0, 6), "error:");
    // The player is still on cell 2 and the CP has moved to cell 3.
    EXPECT_TRUE(
        test::has_values(m, {{"Form1.pos[0]", "2"}, {"Form1.pos[1]", "3"}, {"Form1.gap", "0"}}));
}

}  // namespace
