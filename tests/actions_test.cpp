// The bout's six clicks from keys and pad buttons, the pad in the menus, the left-handed mouse,
// the assist scale on the reaction windows and the help: each alternative makes exactly the
// mouse's click on the same control.
#include "app/actions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/help.h"
#include "app/settings_file.h"
#include "app/shell.h"
#include "bout/bout_screen.h"
#include "fixture.h"

namespace {

using test::started_bout;

// What the bout is at a moment: enough to tell any two different clicks apart.
std::string state(test::Game& g) {
    static const char* const paths[] = {
        "Form1.hp[0]",
        "Form1.hp[1]",
        "Form1.pos[0]",
        "Form1.pos[1]",
        "Form1.gap",
        "Form1.swap",
        "Form1.moved",
        "Form1.closed",
        "Form1.last_hit",
        "Form1.rush[0]",
        "Form1.rush[1]",
        "Form1.Lbl_tgt_0.visible",
        "Form1.Lbl_tgt_1.visible",
        "Form1.Lbl_move_0.visible",
        "Form1.Lbl_move_0_1.visible",
        "Form1.Lbl_move_1.visible",
        "Form1.Lbl_move_1_0.visible",
        "Form1.Lbl_msg_0.caption",
        "Form1.Lbl_msg_1.caption",
        "Form1.Tmr_target_0_on.enabled",
        "Form1.Tmr_target_1_on.enabled",
        "Form1.Tmr_tgt_0_off.enabled",
        "Form1.Tmr_tgt_1_off.enabled",
        "Form1.Tmr_move_0_off.enabled",
        "Form1.Tmr_move_1_off.enabled",
    };
    std::string s;
    for (const char* p : paths) s += std::string(p) + "=" + g.get(p) + "\n";
    return s;
}

struct Scene {
    const char* action;
    int player, cp;
    const char* setup;  // run after the bout start: puts the action's mark up
    const char* mark;   // the control that shows it
    const char* click;  // the mouse's click on it
    const char* key;
    const char* pad;
};

// Forced draws as the exchange tests use them: the CP's tick comes first, then the player's.
const Scene scenes[] = {
    {"punch_left", 5, 0, "rng 99 99 99 0 0 99\nwait 3000\n", "Lbl_tgt_1",
     "click Form1.Lbl_tgt_1 left", "j", "leftshoulder"},
    {"punch_right", 5, 0, "rng 99 99 99 0 70 99\nwait 3000\n", "Lbl_tgt_1",
     "click Form1.Lbl_tgt_1 right", "k", "rightshoulder"},
    {"guard", 0, 5, "rng 99 0 0 99 99 99\nwait 3000\n", "Lbl_tgt_0", "click Form1.Lbl_tgt_0", "f",
     "a"},
    {"step_in", 5, 0, "rng 99 99 0 0\nwait 3000\n", "Lbl_move_0_1", "click Form1.Lbl_move_0_1", "i",
     "y"},
    {"step_back", 5, 0,
     "set Form1.pos[0] 0\nset Form1.pos[1] 1\nset Form1.gap 0\nrng 99 99 0 60\nwait 3000\n",
     "Lbl_move_0", "click Form1.Lbl_move_0", "d", "x"},
    {"cancel_move", 5, 0, "rng 0 0 0 99 99\nwait 3000\n", "Lbl_move_1_0",
     "click Form1.Lbl_move_1_0", "s", "b"},
    // The CP's retreat stands on its own portrait.
    {"cancel_move", 5, 0, "set Form1.pos[0] 3\nset Form1.gap 0\nrng 0 50 0 99 99\nwait 3000\n",
     "Lbl_move_1", "click Form1.Lbl_move_1", "s", "b"},
};

// The scene played with `input`, then three seconds more: what it sounded like and became.
std::string play(const Scene& s, const std::string& input) {
    auto g = started_bout(s.player, s.cp);
    g->run(s.setup);
    EXPECT_EQ(g->get(std::string("Form1.") + s.mark + ".showing"), "1") << s.action;
    g->run(input + "\n");
    std::string out = g->run("sounds\n") + state(*g);
    g->run("wait 3000\n");
    return out + g->run("sounds\n") + state(*g);
}

TEST(BoutActions, KeyAndPadButtonMakeTheMouseClickOnTheMarkThatIsUp) {
    for (const Scene& s : scenes) {
        SCOPED_TRACE(std::string(s.action) + " on " + s.mark);
        const std::string mouse = play(s, s.click);
        const std::string nothing = play(s, "");
        ASSERT_NE(mouse, nothing);
        EXPECT_EQ(play(s, std::string("key ") + s.key), mouse);
        EXPECT_EQ(play(s, std::string("pad ") + s.pad), mouse);
    }
}

TEST(BoutActions, AnActionWhoseMarkIsNotUpDoesNothing) {
    for (const Scene& s : scenes) {
        SCOPED_TRACE(std::string("with ") + s.mark + " up");
        auto g = started_bout(s.player, s.cp);
        g->run(s.setup + std::string("sounds\n"));
        const std::string before = state(*g);
        for (const app::BoutAction& a : app::bout_actions()) {
            if (a.name == s.action) continue;
            const auto& set = g->driver().shell().settings();
            g->run("key " + set.word("keys." + std::string(a.name)) + "\n");
            g->run("pad " + set.word("pad." + std::string(a.name)) + "\n");
        }
        // The punch with the other button counts as not up: its caption asks for the other.
        EXPECT_EQ(state(*g), before);
        EXPECT_EQ(g->run("sounds\n"), "end\n");
    }
    // Before any mark, and on another screen, every action is idle.
    auto g = started_bout(5, 0);
    const std::string before = state(*g);
    g->run("key j\nkey k\nkey f\nkey i\nkey d\nkey s\npad leftshoulder\npad a\npad y\npad x\n");
    EXPECT_EQ(state(*g), before);
    EXPECT_EQ(g->run("sounds\n"), "end\n");
}

TEST(BoutActions, TheWrongPunchKeyLosesTheChanceAsTheWrongButtonDoes) {
    // "◇" asks for the right button: the left-click key does nothing and the window runs out.
    const Scene& s = scenes[1];
    for (const char* wrong : {"click Form1.Lbl_tgt_1 left", "key j", "pad leftshoulder"}) {
        SCOPED_TRACE(wrong);
        auto g = started_bout(s.player, s.cp);
        g->run(std::string(s.setup) + wrong + "\n");
        EXPECT_EQ(g->get("Form1.Lbl_tgt_1.visible"), "1");
        g->run("wait 1100\n");
        EXPECT_EQ(g->get("Form1.Lbl_tgt_1.visible") + g->get("Form1.hp[1]") +
                      g->get("Form1.Tmr_target_1_on.enabled"),
                  "01001");
    }
    EXPECT_EQ(play(s, "key j"), play(s, "click Form1.Lbl_tgt_1 left"));
}

TEST(BoutActions, ARemappedKeyOrButtonWorksAndTheOldOneNoLonger) {
    const Scene& s = scenes[2];  // the guard
    const std::string mouse = play(s, s.click);
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "key");
        auto g = started_bout(s.player, s.cp);
        app::Shell& shell = g->driver().shell();
        ASSERT_FALSE(pad ? shell.set("pad.guard", std::string("dpdown"))
                         : shell.set("keys.guard", std::string("space")));
        g->run(s.setup);
        g->run(pad ? "pad a\n" : "key f\n");
        EXPECT_EQ(g->get("Form1.Lbl_tgt_0.visible"), "1");
        g->run(pad ? "pad dpdown\n" : "key space\n");
        EXPECT_EQ(g->get("Form1.Lbl_tgt_0.visible"), "0");
        EXPECT_EQ(g->run("sounds\n").substr(5, 16), "Mpr_gad rewind\n5");
    }
}

TEST(BoutActions, HeldKeysAndModifiersMakeNoClick) {
    const Scene& s = scenes[0];
    for (const char* input : {"key ctrl+j", "key alt+j"}) {
        auto g = started_bout(s.player, s.cp);
        g->run(std::string(s.setup) + input + "\n");
        EXPECT_EQ(g->get("Form1.hp[1]"), "100") << input;
    }
    auto g = started_bout(s.player, s.cp);
    g->run(s.setup);
    ui::KeyPress held{"j"};
    held.repeat = true;
    g->driver().shell().key(held);
    EXPECT_EQ(g->get("Form1.hp[1]"), "100");
}

TEST(Bindings, RefusesKeysAndButtonsTheGameHoldsOrDoesNotKnow) {
    struct Case {
        const char* setting;
        const char* value;
        bool taken;
    };
    const Case cases[] = {
        {"keys.guard", "g", true},       {"keys.guard", "space", true},
        {"keys.guard", "f5", true},      {"keys.guard", "p", false},
        {"keys.guard", "m", false},      {"keys.guard", "minus", false},
        {"keys.guard", "f1", false},     {"keys.guard", "f11", false},
        {"keys.guard", "escape", false}, {"keys.guard", "l", false},
        {"keys.guard", "tab", false},    {"keys.guard", "ctrl+g", false},
        {"keys.guard", "G", false},      {"keys.guard", "", false},
        {"pad.guard", "a", true},        {"pad.guard", "dpleft", true},
        {"pad.guard", "start", false},   {"pad.guard", "back", false},
        {"pad.guard", "z", false},       {"pad.guard", "j", false},
    };
    for (const Case& c : cases) {
        app::Settings s;
        EXPECT_EQ(!s.set(c.setting, std::string(c.value)), c.taken) << c.setting << " " << c.value;
    }
    app::Settings s;
    EXPECT_TRUE(s.set("keys.guard", true));
}

namespace fs = std::filesystem;

TEST(Bindings, TheSettingsFileAppliesBindingsSwapAndAssist) {
    test::SettingsFolder folder;
    folder.write(
        "swap_buttons = true\nassist = 1.5\n[keys]\nguard = \"g\"\n[pad]\nstep_in = \"dpup\"\n");
    test::Game w(1, folder.dir);
    EXPECT_EQ(w.run("get app.swap_buttons\nget app.assist\n"), "1\n1.5\n");
    // The driver's buttons are the mouse's own: with them swapped a plain click is a right one,
    // which a button does not take.
    EXPECT_EQ(w.run("click Form3.Btn_vs\nscreen\n"), "Form3\n");
    std::string right_handed;
    std::istringstream lines(test::vs_bout(0, 5));
    for (std::string l; std::getline(lines, l);) right_handed += l + " right\n";
    w.run(right_handed + "wait 2000\nrng 99 0 0 99 99 99\nwait 3000\nkey f\n");
    EXPECT_EQ(w.run("get Form1.Lbl_tgt_0.visible\n"), "1\n");
    w.run("key g\n");
    EXPECT_EQ(w.run("get Form1.Lbl_tgt_0.visible\n"), "0\n");
    EXPECT_EQ(w.run("get Form1.Lbl_assist.caption\n"), "ASSIST ×1.5\n");
}

TEST(Bindings, ABadNameIsReportedByItsKeyAndItsDefaultKept) {
    test::SettingsFolder folder;
    folder.write("[keys]\nguard = \"p\"\npunch_left = \"q\"\n[pad]\nguard = \"trigger\"\n");
    app::SettingsFile file(folder.dir);
    app::Settings s;
    const std::string fault = file.load(s);
    EXPECT_NE(fault.find("keys.guard cannot be \"p\""), std::string::npos) << fault;
    EXPECT_NE(fault.find("pad.guard must name a gamepad button"), std::string::npos) << fault;
    EXPECT_EQ(fault.find("punch_left"), std::string::npos) << fault;
    EXPECT_EQ(s.word("keys.guard"), "f");
    EXPECT_EQ(s.word("keys.punch_left"), "q");
    EXPECT_EQ(s.word("pad.guard"), "a");
    EXPECT_TRUE(fs::exists(folder.dir / "settings.toml.bad"));
}

TEST(Assist, StretchesTheFourReactionWindowsAndNothingElse) {
    // The player is roster boxer 0 (DF 10): 1100 ms to guard at NORMAL.
    auto g = started_bout(0, 5);
    ASSERT_FALSE(g->driver().shell().set("assist", 1.5));
    g->run("rng 99 0 0 99 99 99\nwait 3000\n");
    ASSERT_EQ(g->get("Form1.Lbl_tgt_0.visible"), "1");
    EXPECT_EQ(g->get("Form1.Tmr_tgt_0_off.interval"), "1100");
    g->run("wait 1649\n");
    EXPECT_EQ(g->get("Form1.hp[0]"), "100");
    g->run("wait 1\n");
    EXPECT_EQ(g->get("Form1.hp[0]"), "94");
    EXPECT_EQ(g->run("sounds\n"), "6650 Mpr_dmg rewind\n6650 Mpr_dmg play\nend\n");

    // Every other timer of every screen keeps its own length.
    const std::vector<std::string> stretched = {"Tmr_tgt_1_off", "Tmr_tgt_0_off", "Tmr_move_0_off",
                                                "Tmr_move_1_off"};
    for (ui::Form* f : g->driver().app().forms()) {
        for (const char* name :
             {"Tmr_target_0_on", "Tmr_target_1_on", "Tmr_tgt_0_off", "Tmr_tgt_1_off",
              "Tmr_move_0_off", "Tmr_move_1_off", "Tmr_event", "Tmr_cls", "Tmr_clr", "Tmr_shake_0",
              "Tmr_shake_1", "Tmr_finish", "Tmr_next"}) {
            const ui::Timer* t = f->find_timer(name);
            if (!t) continue;
            const bool is_window =
                f->name() == "Form1" &&
                std::find(stretched.begin(), stretched.end(), name) != stretched.end();
            EXPECT_EQ(t->scale(), is_window ? 1.5 : 1.0) << f->name() << "." << name;
        }
    }

    // The player's attack window stretches alike; the cycle that follows is 3000 ms as ever.
    auto a = started_bout(5, 0);
    a->driver().shell().set("assist", 2.0);
    a->run("rng 99 99 99 0 0 99\nwait 3000\n");
    const int window = a->get_int("Form1.Tmr_tgt_1_off.interval");
    a->run("wait " + std::to_string(2 * window - 1) + "\n");
    EXPECT_EQ(a->get("Form1.Lbl_tgt_1.visible"), "1");
    a->run("wait 1\n");
    EXPECT_EQ(a->get("Form1.Lbl_tgt_1.visible"), "0");
    EXPECT_EQ(a->driver().game().bout().Tmr_target_1_on.due_time(),
              a->driver().app().clock().now() + 3000);
}

TEST(Assist, ShownOnTheBoutScreenWhileOn) {
    auto g = started_bout(5, 0);
    EXPECT_EQ(g->get("Form1.Lbl_assist.showing").substr(0, 6), "error:");
    g->driver().shell().set("assist", 1.5);
    EXPECT_EQ(g->get("Form1.Lbl_assist.caption"), "ASSIST ×1.5");
    EXPECT_EQ(g->get("Form1.Lbl_assist.showing"), "1");
    // In the bottom-left corner, clear of every control the bout shows (its text is under 100 by
    // 16 pixels).
    ui::Form& bout = g->driver().game().bout();
    const ui::Rect at = bout.client_rect(*bout.find_control("Lbl_assist"));
    for (const auto& c : bout.controls()) {
        if (c->name() == "Lbl_assist" || c->parent() || c->kind() == ui::ControlKind::memo) {
            continue;
        }
        const ui::Rect r = bout.client_rect(*c);
        EXPECT_FALSE(r.left < at.left + 100 && at.left < r.right && r.top < at.top + 16 &&
                     at.top < r.bottom)
            << c->name();
    }
    g->driver().shell().set("assist", 1.0);
    EXPECT_EQ(g->get("Form1.Lbl_assist.showing"), "0");
}

TEST(Help, F1ShowsItPausedAndAnyKeyOrClickClosesIt) {
    auto g = started_bout(5, 0);
    g->run("key f1\n");
    EXPECT_EQ(g->run("get app.help\nget app.paused\n"), "1\n1\n");
    // A bout key only closes it.
    g->run("rng 99 99 99 0 0 99\nkey j\n");
    EXPECT_EQ(g->run("get app.help\nget app.paused\n"), "0\n0\n");
    g->run("wait 3000\nkey f1\nclick Form1.Lbl_tgt_1\n");
    EXPECT_EQ(g->run("get app.help\nget app.paused\nget Form1.hp[1]\n"), "0\n0\n100\n");
    // Over the pause menu it leaves the game paused when it closes; the pad opens it too.
    g->run("key p\npad back\n");
    EXPECT_EQ(g->run("get app.help\nget app.paused\n"), "1\n1\n");
    g->run("pad a\n");
    EXPECT_EQ(g->run("get app.help\nget app.paused\n"), "0\n1\n");
}

TEST(Help, TheWindowLeftUnderItKeepsTheGamePausedWhenItCloses) {
    // Leaving the window is a pause of its own, which closing the help does not end: the pause
    // menu is there, as it is after any focus loss.
    auto g = started_bout(5, 0);
    g->run("key f1\nfocus out\nkey space\n");
    EXPECT_EQ(g->run("get app.help\nget app.paused\nget menu.open\nget menu.item\n"),
              "0\n1\n1\nresume\n");
    g->run("key p\nkey f1\nkey space\n");
    EXPECT_EQ(g->run("get app.help\nget app.paused\n"), "0\n0\n");
}

TEST(Help, ListsTheBindingsAsTheyAreSet) {
    app::Settings s;
    auto lines = app::help_lines(s);
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[0].ja, "ヘルプ");
    EXPECT_EQ(lines[1].en, "J / LB  punch the blue ○●☆ (left click)");
    EXPECT_EQ(lines[3].ja, "F / A  赤い○●☆をガード");
    s.set("keys.guard", std::string("space"));
    s.set("pad.guard", std::string("dpdown"));
    EXPECT_EQ(app::help_lines(s)[3].en, "Space / D-pad ↓  guard the red ○●☆");
}

TEST(Menus, KeysAndPadReachWhatTheFocusDoesNot) {
    test::Game g;
    g.run("key tab\nkey space\n");  // STORY
    ASSERT_EQ(g.get("Form4.visible"), "1");
    g.run("key right\n");  // the portrait's click: the second look
    EXPECT_EQ(g.get("Form4.own_look") + g.get("Form4.Lbl_name_0.caption"), "1KOU");
    g.run("pad b\n");  // RETURN
    EXPECT_EQ(g.get("Form3.visible"), "1");
    g.run("pad dpup\npad a\n");  // from STORY back to VS, pressed
    ASSERT_EQ(g.get("Form2.visible"), "1");
    g.run("key right\n");
    EXPECT_EQ(g.get("Form2.sel_side") + g.get("Form2.Spb_cp.down"), "11");
    g.run("pad leftshoulder\n");
    EXPECT_EQ(g.get("Form2.sel_side") + g.get("Form2.Spb_plr.down"), "01");
    // Shift+Left is no shortcut.
    g.run("key shift+right\n");
    EXPECT_EQ(g.get("Form2.sel_side"), "0");
}

TEST(Menus, ThePadStepsArrowsAndMovesTheFocus) {
    test::Game g;
    g.run("pad dpright\npad dpright\n");
    EXPECT_EQ(g.get("Form3.focus"), "UpD_lv");
    g.run("pad dpup\n");
    EXPECT_EQ(g.get("Form3.Lbl_lv.caption"), "HARD");
    g.run("pad dpleft\npad dpleft\npad dpdown\n");
    EXPECT_EQ(g.get("Form3.focus"), "Btn_story");
    g.run("pad a\npad dpup\npad dpup\n");
    EXPECT_EQ(g.get("Form4.focus") + g.get("Form4.own_sts[0]"), "Spe_nap7");
    // B goes back through RETURN, and where there is none it does nothing; Start pauses.
    g.run("pad b\npad b\n");
    EXPECT_EQ(g.get("Form3.visible"), "1");
    g.run("pad b\npad start\n");
    EXPECT_EQ(g.get("app.paused"), "1");
    g.run("pad start\n");
    EXPECT_EQ(g.get("app.paused"), "0");
}

TEST(Menus, TheFocusIsDrawnStrongOnlyAfterKeyboardOrPad) {
    test::Game g;
    app::Shell& shell = g.driver().shell();
    EXPECT_FALSE(shell.strong_focus());
    g.run("key m\nkey m\nkey j\n");
    EXPECT_FALSE(shell.strong_focus());
    g.run("key tab\n");
    EXPECT_TRUE(shell.strong_focus());
    shell.mouse_used();
    g.run("pad dpdown\n");
    EXPECT_TRUE(shell.strong_focus());
}

// The whole story to the ending, every input from the keyboard, or from the pad: the winning
// and losing draws as the story tests force them.
TEST(Story, FoughtToTheEndingWithKeysAloneAndWithPadButtonsAlone) {
    struct Inputs {
        const char* what;
        const char* to_edit;  // from the title
        const char* edit;     // the look, a point, then ENTER
        const char* punch;
        const char* retry;  // on the lost bout's RETRY and END
    };
    const Inputs inputs[] = {
        {"keys", "key tab\nkey enter\n",
         "key right\nkey up\nkey tab\nkey tab\nkey tab\nkey tab\nkey tab\nkey tab\nkey space\n",
         "key j\n", "key tab\nkey enter\n"},
        {"pad", "pad dpdown\npad a\n",
         "pad rightshoulder\npad dpup\npad dpright\npad dpright\npad dpright\npad dpright\n"
         "pad dpright\npad dpright\npad a\n",
         "pad leftshoulder\n", "pad dpright\npad a\n"},
    };
    for (const Inputs& in : inputs) {
        SCOPED_TRACE(in.what);
        test::Game g;
        g.run(in.to_edit);
        ASSERT_EQ(g.get("Form4.visible"), "1");
        g.run(in.edit);
        ASSERT_EQ(g.get("Form5.visible"), "1");
        EXPECT_EQ(g.get("Form4.own_look") + g.get("Form4.own_sts[0]"), "16");
        for (int step = 1; step <= 6; ++step) {
            SCOPED_TRACE(step);
            g.run("wait 3000\n");
            ASSERT_EQ(g.get("Form1.visible"), "1");
            if (step == 2) {
                // Lost once, then RETRY.
                g.run("set Form1.hp[0] 1\nrng 99 0 0 99 0 99\nwait 5000\nwait 1400\nwait 8000\n");
                ASSERT_EQ(g.get("Form1.Pnl_cmd.showing"), "1");
                g.run(in.retry);
                ASSERT_EQ(g.get("Form5.visible"), "1");
                g.run("wait 3000\n");
            }
            g.run("set Form1.hp[1] 1\nrng 0 99 99 0 0 99\nwait 5000\n");
            g.run(in.punch);
            EXPECT_LE(g.get_int("Form1.hp[1]"), 0);
            g.run("wait 8000\n");
            EXPECT_EQ(g.get_int("Form5.step"), step + 1);
        }
        g.run("wait 12000\n");
        EXPECT_EQ(g.get("Form3.visible"), "1");
        EXPECT_EQ(g.get_int("Form5.step"), 11);
    }
}

}  // namespace
