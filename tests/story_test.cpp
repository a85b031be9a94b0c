/*
 * Drives story mode through the scripted game fixture: six pre-match screens, each followed three
 * seconds later by a bout, then the timed ending, plus retrying after a loss and giving up.
 * stage_rows holds, per step, the title, opponent, stage number and remark that expect_pre_match
 * checks on Form5. expect_bout_after_three_seconds checks the 3000 ms switch to Form1 and that the
 * opponent's chr equals that stage number. The ending test reads the fixture's clock through
 * "time" and schedules every check as an offset from the moment the story screen came back.
 */
#include "screens/story.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using test::answer;
using test::lose_bout;
using test::portrait_ground;
using test::win_bout;

struct StageRow {
    const char* title;
    const char* opponent;
    int stage;
    const char* remark;
};

// Indexed by step minus one. The stage order is not the step order: step 1 faces stage 3, and step
// 3 faces stage 0.
const StageRow stage_rows[6] = {
    {"デビュー戦", "Ebisawa Kino", 3, "Ebisawa「・・・ベストを尽す。じゃネ」"},
    {"６回戦", "Nurume Sayo", 2, "Nurume「えへ。勝てたら、うれしっスよね。あはははっ！」"},
    {"８回戦", "Tsugane Hiyo", 0, "Tsugane「相手ならへんよ、弱すぎて。ＫＯは当たり前や」"},
    {"１０回戦", "Kokko Mahiro", 4, "Kokko「まぁー、普段どおりやれば、ＯＫでしょ」"},
    {"日本タイトルマッチ", "Arakida Mone", 1,
     "Arakida「イイ試合ができたらと思います。ちょっちね」"},
    {"世界タイトルマッチ", "Amber Falcon", 5, "Falcon「マットに這いつくばるがいいわ」"},
};

// The pre-match screen of step `step` (1 to 6), with the own boxer in look `look`.
void expect_pre_match(test::Game& g, int step, int look) {
    // The step must be 1 to 6, or this indexes outside stage_rows.
    const StageRow& row = stage_rows[step - 1];
    EXPECT_EQ(answer(g, "screen"), "Form5");
    EXPECT_EQ(g.get_int("Form5.step"), step);
    EXPECT_EQ(g.get_int("Form5.stage"), row.stage);
    EXPECT_EQ(g.get("Form5.Lbl_msg_0.caption"), row.title);
    EXPECT_EQ(g.get("Form5.Lbl_msg_1.caption"), row.remark);
    EXPECT_EQ(g.get("Form5.Lbl_name_1.caption"), row.opponent);
    EXPECT_EQ(g.get("Form5.Lbl_name_0.caption"), look == 0 ? "RING" : "KOU");
    // The own portrait is ground 6 for the first look and 7 for the second, while the opponent's
    // is its stage number. Each is checked by comparing the pixel at 50,50 with portrait_ground.
    EXPECT_EQ(answer(g, "pixel Form5.Img_chr_0 50 50"), portrait_ground(6 + look));
    EXPECT_EQ(answer(g, "pixel Form5.Img_chr_1 50 50"), portrait_ground(row.stage));
    for (const char* c : {"Pnl_chr_0", "Pnl_chr_1", "Pnl_vs", "Pnl_mode", "Pnl_msg"}) {
        EXPECT_EQ(g.get(std::string("Form5.") + c + ".showing"), "1") << c;
    }
    EXPECT_EQ(g.get("Form5.Img_pic.showing"), "0");
    // During the pre-match the own panel sits at left 128; the ending screens move it to 240.
    EXPECT_EQ(g.get_int("Form5.Pnl_chr_0.left"), 128);
}

// Three seconds of the pre-match screen, then the bout against its opponent.
void expect_bout_after_three_seconds(test::Game& g, int stage) {
    // At 2999 ms the screen is still Form5, and one more millisecond brings up Form1.
    g.run("wait 2999\n");
    EXPECT_EQ(answer(g, "screen"), "Form5");
    g.run("wait 1\n");
    EXPECT_EQ(answer(g, "screen"), "Form1");
    EXPECT_EQ(g.get_int("Form1.chr[1]"), stage);
}

// Each row is one timed check of the ending: which step Form5 shows, both captions, and the
// "1"/"0" showing states compared as text.
struct EndingRow {
    int ms;  // since the story screen came up after the sixth win
    int step;
    const char* title;
    const char* remark;
    const char* own_panel;  // Pnl_chr_0, and with it Pnl_mode and Pnl_msg
    const char* picture;
};

const char* const champion = "新チャンピオン誕生！";
const char* const congratulations = "ＣＯＮＧＲＡＴＵＲＡＴＩＯＮＳ！";

// Both endings advance one step every 3000 ms: 0 gives step 7, 3000 gives 8, 6000 gives 9 and 9000
// gives 10. EASY with the first look keeps its panels and shows a mode-clear message at step 8.
// HARD with the second look hides them for the picture from step 8 on.
TEST(StoryScreen, SixStagesThenTheEndingByDifficulty) {
    struct Case {
        const char* what;
        const char* level_arrow;
        int look;
        std::vector<EndingRow> ending;
    };
    const Case cases[] = {
        {"EASY, first look: a message and no picture",
         "down",
         0,
         {{0, 7, champion, congratulations, "1", "0"},
          {2999, 7, champion, congratulations, "1", "0"},
          {3000, 8, "イージーモード・クリア", "ＴＲＹ　ＮＯＲＭＡＬ　ＯＲ　ＨＡＲＤ　ＭＯＤＥ！",
           "1", "0"},
          {5999, 8, "イージーモード・クリア", "ＴＲＹ　ＮＯＲＭＡＬ　ＯＲ　ＨＡＲＤ　ＭＯＤＥ！",
           "1", "0"},
          {6000, 9, "", "", "1", "0"},
          {8999, 9, "", "", "1", "0"},
          {9000, 10, "", "", "1", "0"},
          {11999, 10, "", "", "1", "0"}}},
        {"HARD, second look: the ending picture alone from 3 s",
         "up",
         1,
         {{0, 7, champion, congratulations, "1", "0"},
          {2999, 7, champion, congratulations, "1", "0"},
          {3000, 8, "", "", "0", "1"},
          {6000, 9, "", "", "0", "1"},
          {9000, 10, "", "", "0", "1"},
          {11999, 10, "", "", "0", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Game g;
        // From NORMAL, the down arrow gives EASY and the up arrow gives HARD. Clicking Img_chr_0
        // selects the second look.
        g.run(std::string("arrow Form3.UpD_lv ") + c.level_arrow + "\nclick Form3.Btn_story\n" +
              (c.look == 1 ? "click Form4.Img_chr_0\n" : "") + "click Form4.Btn_enter\n");
        for (int step = 1; step <= 6; ++step) {
            SCOPED_TRACE(step);
            expect_pre_match(g, step, c.look);
            expect_bout_after_three_seconds(g, stage_rows[step - 1].stage);
            win_bout(g);
        }

        // The sixth win has just brought the story screen up.
        ASSERT_EQ(answer(g, "screen"), "Form5");
        const screens::StoryScreen& story = g.driver().game().story();
        const std::int64_t came_up = std::stoll(answer(g, "time"));
        // Read straight from the screen object: the next step is due exactly 3000 ms after the
        // screen came up.
        ASSERT_EQ(story.Tmr_next.due_time(), came_up + 3000);
        for (const EndingRow& row : c.ending) {
            // The wait is the target offset minus the current clock, so each row is checked at its
            // exact time from came_up whatever earlier commands cost.
            g.run("wait " + std::to_string(came_up + row.ms - std::stoll(answer(g, "time"))) +
                  "\n");
            SCOPED_TRACE(row.ms);
            EXPECT_EQ(answer(g, "screen"), "Form5");
            EXPECT_EQ(g.get_int("Form5.step"), row.step);
            EXPECT_EQ(g.get("Form5.Lbl_msg_0.caption"), row.title);
            EXPECT_EQ(g.get("Form5.Lbl_msg_1.caption"), row.remark);
            for (const char* p : {"Pnl_chr_0", "Pnl_mode", "Pnl_msg"}) {
                EXPECT_EQ(g.get(std::string("Form5.") + p + ".showing"), row.own_panel) << p;
            }
            EXPECT_EQ(g.get("Form5.Img_pic.showing"), row.picture);
            EXPECT_EQ(g.get("Form5.Pnl_chr_1.showing"), "0");
            EXPECT_EQ(g.get("Form5.Pnl_vs.showing"), "0");
            EXPECT_EQ(g.get_int("Form5.Pnl_chr_0.left"), 240);
            if (row.step == 7) {
                EXPECT_EQ(g.get("Form5.Lbl_name_0.caption"), c.look == 0 ? "RING" : "KOU");
                EXPECT_EQ(answer(g, "pixel Form5.Img_chr_0 50 50"), portrait_ground(6 + c.look));
            }
        }

        // At 12000 ms the story ends: back on the title at NORMAL, step 11, and the timer stopped.
        g.run("wait " + std::to_string(came_up + 12000 - std::stoll(answer(g, "time"))) + "\n");
        EXPECT_EQ(answer(g, "screen"), "Form3");
        EXPECT_EQ(g.get("Form3.Lbl_lv.caption"), "NORMAL");
        EXPECT_EQ(g.get_int("Form5.step"), 11);
        EXPECT_EQ(g.get("Form5.Tmr_next.enabled"), "0");

        // Nothing of the story fires again: VS within the next three seconds stays alone.
        g.run("click Form3.Btn_vs\nwait 3000\n");
        // Checked at 3000 ms and again at 12000 ms after the click, when a leftover story step or
        // its end would have fired.
        EXPECT_EQ(answer(g, "screen"), "Form2");
        g.run("wait 9000\n");
        EXPECT_EQ(answer(g, "screen"), "Form2");

        // A second story starts from the edit screen's start values and the stage layout.
        g.run("click Form2.Btn_return\nclick Form3.Btn_story\n");
        // The edit screen is back to the first look even though the previous run chose the second.
        EXPECT_EQ(g.get("Form4.Lbl_name_0.caption"), "RING");
        EXPECT_EQ(answer(g, "pixel Form4.Img_chr_0 50 50"), portrait_ground(6));
        g.run("click Form4.Btn_enter\n");
        expect_pre_match(g, 1, 0);
    }
}

// Three wins, then a loss at step 4. The bout screen stays up with its command panel, and the
// story keeps step 4.
TEST(StoryScreen, RetryShowsTheLostStageAgainAndEndGivesUp) {
    test::Game g;
    g.run("click Form3.Btn_story\nclick Form4.Btn_enter\n");
    for (int step = 1; step <= 3; ++step) {
        g.run("wait 3000\n");
        win_bout(g);
    }
    g.run("wait 3000\n");
    lose_bout(g);
    ASSERT_EQ(answer(g, "screen"), "Form1");
    EXPECT_EQ(g.get("Form1.Pnl_cmd.showing"), "1");
    EXPECT_EQ(g.get_int("Form5.step"), 4);

    g.run("click Form1.Btn_retry\n");
    expect_pre_match(g, 4, 0);
    expect_bout_after_three_seconds(g, 4);
    // The retried bout restarts the player's hp at its maximum instead of carrying over the lost
    // bout's hp.
    EXPECT_EQ(g.get("Form1.hp[0]"), g.get("Form1.hp_max[0]"));

    lose_bout(g);
    // Ending after the second loss returns to the title with difficulty reset to NORMAL.
    g.run("click Form1.Btn_end\n");
    EXPECT_EQ(answer(g, "screen"), "Form3");
    EXPECT_EQ(g.get("Form3.Lbl_lv.caption"), "NORMAL");
    // The CP won the last bout, yet a new story begins at its first stage.
    g.run("click Form3.Btn_story\nclick Form4.Btn_enter\n");
    expect_pre_match(g, 1, 0);
}

// The player loses a VS bout, which leaves Form1.atk at 1. A story started next must still begin
// at step 1 against stage 3.
TEST(StoryScreen, BeginsAtTheFirstStageAfterALostVsBout) {
    test::Game g;
    g.run(
        "click Form3.Btn_vs\nclick Form2.Spb_cp\nclick Form2.Button2\nclick Form2.Spb_plr\n"
        "click Form2.Button2\nclick Form2.Btn_enter\n");
    lose_bout(g);
    ASSERT_EQ(answer(g, "screen"), "Form2");
    ASSERT_EQ(g.get_int("Form1.atk"), 1);
    g.run("click Form2.Btn_return\nclick Form3.Btn_story\nclick Form4.Btn_enter\n");
    expect_pre_match(g, 1, 0);
    expect_bout_after_three_seconds(g, 3);
}

}  // namespace
