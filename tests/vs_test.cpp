/*
 * These tests cover the versus select screen (Form2), driven through test::Game scripts in which
 * clicking Form3.Btn_vs opens the screen. The PLAYER and CP speed buttons (Spb_plr, Spb_cp) choose
 * which side a pick goes to. Roster buttons Button2 to Button7 pick boxers 0 to 5, filling that
 * side's name, type, stats and portrait. In the cases shown, ENTER becomes enabled only after both
 * sides hold a pick, and it starts the bout on Form1. RETURN goes back to the title screen. Every
 * test builds its own Game, so no state carries between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace {

using test::answer;
using test::portrait_ground;
using test::win_bout;

// Ends every line with a newline, turning a list of commands into one script for Game::run.
std::string join_lines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) s += std::string(l) + "\n";
    return s;
}

// Opening the screen resets it: both sides are empty, PLAYER is down, ENTER is disabled, and the
// default picks are boxer 0 on the left and boxer 1 on the right.
TEST(VsScreen, ComesUpEmptied) {
    test::Game g;
    g.run("click Form3.Btn_vs\n");
    EXPECT_EQ(answer(g, "screen"), "Form2");
    const std::pair<const char*, const char*> expected[] = {
        {"Form2.Img_chr_0.visible", "0"},
        {"Form2.Img_chr_1.visible", "0"},
        {"Form2.Lbl_name_0.caption", ""},
        {"Form2.Lbl_name_1.caption", ""},
        {"Form2.Lbl_nap_0.caption", "0"},
        {"Form2.Lbl_lap_0.caption", "0"},
        {"Form2.Lbl_spd_0.caption", "0"},
        {"Form2.Lbl_agl_0.caption", "0"},
        {"Form2.Lbl_gad_0.caption", "0"},
        {"Form2.Lbl_hp_0.caption", "0"},
        {"Form2.Lbl_nap_1.caption", "0"},
        {"Form2.Lbl_lap_1.caption", "0"},
        {"Form2.Lbl_spd_1.caption", "0"},
        {"Form2.Lbl_agl_1.caption", "0"},
        {"Form2.Lbl_gad_1.caption", "0"},
        {"Form2.Lbl_hp_1.caption", "0"},
        {"Form2.Lbl_type_0.caption", "IN FIGHTER"},
        {"Form2.Lbl_type_1.caption", "IN FIGHTER"},
        {"Form2.Spb_plr.down", "1"},
        {"Form2.Spb_cp.down", "0"},
        {"Form2.Btn_enter.enabled", "0"},
        {"Form2.sel_side", "0"},
        {"Form2.pick[0]", "0"},
        {"Form2.pick[1]", "1"},
        {"Form2.picked[0]", "0"},
        {"Form2.picked[1]", "0"},
        // ENTER is disabled, so the first roster button has the focus.
        {"Form2.focus", "Button2"},
    };
    // The failing path is streamed with each check, so a mismatch names the field.
    for (const auto& [path, value] : expected) EXPECT_EQ(g.get(path), value) << path;
    // Both portraits are drawn while hidden: the player's is cell 0, the CP's cell 1.
    EXPECT_EQ(answer(g, "pixel Form2.Img_chr_0 50 50"), portrait_ground(0));
    EXPECT_EQ(answer(g, "pixel Form2.Img_chr_1 50 50"), portrait_ground(1));
}

TEST(VsScreen, PicksFillTheChosenSide) {
    struct Case {
        const char* what;
        std::string clicks;
        const char* name[2];
        const char* type[2];
        const char* shown[2];
        const char* enter;
    };
    const Case cases[] = {
        {"two picks while PLAYER is down change the left side twice",
         join_lines({"click Form2.Button4", "click Form2.Button6"}),
         {"Kokko Mahiro", ""},
         {"IN FIGHTER", "IN FIGHTER"},
         {"1", "0"},
         "0"},
        {"CP alone fills the right side and leaves ENTER disabled",
         join_lines({"click Form2.Spb_cp", "click Form2.Button4"}),
         {"", "Nurume Sayo"},
         {"IN FIGHTER", "OUT BOXER"},
         {"0", "1"},
         "0"},
        {"the left side first, then CP, enables ENTER",
         join_lines({"click Form2.Button6", "click Form2.Spb_cp", "click Form2.Button7"}),
         {"Kokko Mahiro", "Amber Falcon"},
         {"IN FIGHTER", "OUT BOXER"},
         {"1", "1"},
         "1"},
        {"the last pick counts, and PLAYER goes back to the left",
         join_lines({"click Form2.Spb_cp", "click Form2.Button2", "click Form2.Spb_plr",
                     "click Form2.Button3", "click Form2.Spb_cp", "click Form2.Spb_cp",
                     "click Form2.Button5"}),
         {"Arakida Mone", "Ebisawa Kino"},
         {"OUT BOXER", "IN FIGHTER"},
         {"1", "1"},
         "1"},
        {"the same boxer on both sides",
         join_lines({"click Form2.Button4", "click Form2.Spb_cp", "click Form2.Button4"}),
         {"Nurume Sayo", "Nurume Sayo"},
         {"OUT BOXER", "OUT BOXER"},
         {"1", "1"},
         "1"},
    };
    // SCOPED_TRACE tags every failure inside the loop with the case's description.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Game g;
        g.run("click Form3.Btn_vs\n" + c.clicks);
        for (int s = 0; s < 2; ++s) {
            const std::string side = std::to_string(s);
            EXPECT_EQ(g.get("Form2.Lbl_name_" + side + ".caption"), c.name[s]);
            EXPECT_EQ(g.get("Form2.Lbl_type_" + side + ".caption"), c.type[s]);
            EXPECT_EQ(g.get("Form2.Img_chr_" + side + ".visible"), c.shown[s]);
        }
        EXPECT_EQ(g.get("Form2.Btn_enter.enabled"), c.enter);
    }
}

TEST(VsScreen, PickShowsTheRecordAndPortraitOnItsSide) {
    // Nurume Sayo: ldt 6, hp 5, nap 6, lap 3, spd 10, gad 4, agl 7, all told apart.
    const std::pair<const char*, const char*> labels[] = {
        {"nap", "6"}, {"lap", "3"}, {"spd", "10"}, {"gad", "4"}, {"agl", "7"}, {"hp", "5"},
    };
    // The same pick of Button4, which is boxer 2, is made once on each side. For side 1 the CP
    // button is pressed first.
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        test::Game g;
        g.run(std::string("click Form3.Btn_vs\n") + (s == 1 ? "click Form2.Spb_cp\n" : "") +
              "click Form2.Button4\n");
        // Only the chosen side's labels take Nurume Sayo's stats. The other side's labels stay at
        // 0, and only the chosen side is marked picked.
        const std::string side = std::to_string(s), other = std::to_string(1 - s);
        for (const auto& [stat, value] : labels) {
            EXPECT_EQ(g.get("Form2.Lbl_" + std::string(stat) + "_" + side + ".caption"), value)
                << stat;
            EXPECT_EQ(g.get("Form2.Lbl_" + std::string(stat) + "_" + other + ".caption"), "0")
                << stat;
        }
        EXPECT_EQ(g.get("Form2.ldt[" + side + "]"), "6");
        EXPECT_EQ(g.get("Form2.pick[" + side + "]"), "2");
        EXPECT_EQ(g.get("Form2.picked[" + side + "]"), "1");
        EXPECT_EQ(g.get("Form2.picked[" + other + "]"), "0");
        EXPECT_EQ(answer(g, "pixel Form2.Img_chr_" + side + " 50 50"), portrait_ground(2));
        // The other side shows its reset pick even while hidden: 0 for the player, 1 for the CP.
        EXPECT_EQ(answer(g, "pixel Form2.Img_chr_" + other + " 50 50"), portrait_ground(1 - s));
    }
}

// The last click leaves the focus on Button3. Each Tab then moves one step along the order,
// through the rest of the roster, RETURN and ENTER, and wraps back to Button2.
TEST(VsScreen, TabOrderRunsFromEnterThroughTheRosterToReturn) {
    test::Game g;
    g.run("click Form3.Btn_vs\nclick Form2.Button2\nclick Form2.Spb_cp\nclick Form2.Button3\n");
    ASSERT_EQ(g.get("Form2.focus"), "Button3");
    for (const char* next :
         {"Button4", "Button5", "Button6", "Button7", "Btn_return", "Btn_enter", "Button2"}) {
        g.run("key tab\n");
        EXPECT_EQ(g.get("Form2.focus"), next);
    }
}

// The level is lowered on the title screen before the visit. After RETURN, the title still shows
// that level as NORMAL, level 1.
TEST(VsScreen, ReturnShowsTheTitleAtNormal) {
    test::Game g;
    g.run(
        "arrow Form3.UpD_lv down\nclick Form3.Btn_vs\nclick Form2.Button3\n"
        "click Form2.Btn_return\n");
    EXPECT_EQ(answer(g, "screen"), "Form3");
    EXPECT_EQ(g.get("Form3.Lbl_lv.caption"), "NORMAL");
    EXPECT_EQ(g.get_int("Form3.level"), 1);
}

TEST(VsScreen, EnterHandsBothPicksToTheBout) {
    const std::pair<int, int> pairs[] = {{1, 5}, {3, 3}};
    for (const auto& [p, c] : pairs) {
        SCOPED_TRACE(std::to_string(p) + " v " + std::to_string(c));
        test::Game g;
        // The index into this array is the boxer number, so the pair {1, 5} clicks Button3 for the
        // player and Button7 for the CP. After ENTER, Form1 holds those numbers in chr[0] and
        // chr[1].
        const std::string buttons[] = {"Button2", "Button3", "Button4",
                                       "Button5", "Button6", "Button7"};
        g.run("click Form3.Btn_vs\nclick Form2." + buttons[p] + "\nclick Form2.Spb_cp\n" +
              "click Form2." + buttons[c] + "\nclick Form2.Btn_enter\n");
        EXPECT_EQ(answer(g, "screen"), "Form1");
        EXPECT_EQ(g.get_int("Form1.chr[0]"), p);
        EXPECT_EQ(g.get_int("Form1.chr[1]"), c);
        EXPECT_EQ(g.get_int("Form3.mode"), 0);
    }
}

// After a bout, the screen is emptied again the way it is on first opening. The ldt values, which
// drive the type labels, are not reset.
TEST(VsScreen, ComesBackEmptiedAfterABoutButKeepsTheTypes) {
    test::Game g;
    g.run(
        "click Form3.Btn_vs\nclick Form2.Button3\nclick Form2.Spb_cp\nclick Form2.Button7\n"
        "click Form2.Btn_enter\n");
    win_bout(g);
    ASSERT_EQ(answer(g, "screen"), "Form2");
    const std::pair<const char*, const char*> expected[] = {
        {"Form2.Img_chr_0.visible", "0"},
        {"Form2.Img_chr_1.visible", "0"},
        {"Form2.Lbl_name_0.caption", ""},
        {"Form2.Lbl_name_1.caption", ""},
        {"Form2.Lbl_hp_0.caption", "0"},
        {"Form2.Lbl_nap_1.caption", "0"},
        {"Form2.Spb_plr.down", "1"},
        {"Form2.Btn_enter.enabled", "0"},
        {"Form2.picked[0]", "0"},
        {"Form2.picked[1]", "0"},
        // ldt stays from the last picks: Arakida Mone 9, Amber Falcon 7.
        {"Form2.Lbl_type_0.caption", "OUT BOXER"},
        {"Form2.Lbl_type_1.caption", "OUT BOXER"},
    };
    for (const auto& [path, value] : expected) EXPECT_EQ(g.get(path), value) << path;
    // A new pick on the left brings her own type; the right keeps the old one.
    g.run("click Form2.Button2\n");
    EXPECT_EQ(g.get("Form2.Lbl_type_0.caption"), "IN FIGHTER");
    EXPECT_EQ(g.get("Form2.Lbl_type_1.caption"), "OUT BOXER");
}

}  // namespace
