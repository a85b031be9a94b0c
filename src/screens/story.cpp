/*
 * Runs story mode as a sequence of steps held in step. entry calls story_step, which moves step
 * on, fills the own and opponent panels and the two message lines, then starts Tmr_next. When the
 * timer fires it stops itself: for steps 1 to 6 it opens the bout screen, for 7 to 10 it calls
 * story_step directly for the next ending page, and at 11 it opens the title. step moves on only
 * on a fresh start (step 0) or when the bout's atk is 0.
 */
#include "screens/story.h"

#include "app/game.h"
#include "app/roster.h"
#include "app/text.h"
#include "bout/bout_screen.h"
#include "screens/edit.h"
#include "screens/title.h"
#include "view/portrait.h"

namespace screens {

namespace {

// One stage's heading, opponent and opponent's line; story_step reads entry step - 1.
struct Stage {
    const char* title;
    int stage;  // the opponent's roster index
    const char* remark;
};

// Steps 1 to 6, from the debut to the world title.
constexpr Stage stages[6] = {
    {app::N_("デビュー戦"), 3, app::N_("Ebisawa「・・・ベストを尽す。じゃネ」")},
    {app::N_("６回戦"), 2, app::N_("Nurume「えへ。勝てたら、うれしっスよね。あはははっ！」")},
    {app::N_("８回戦"), 0, app::N_("Tsugane「相手ならへんよ、弱すぎて。ＫＯは当たり前や」")},
    {app::N_("１０回戦"), 4, app::N_("Kokko「まぁー、普段どおりやれば、ＯＫでしょ」")},
    {app::N_("日本タイトルマッチ"), 1,
     app::N_("Arakida「イイ試合ができたらと思います。ちょっちね」")},
    {app::N_("世界タイトルマッチ"), 5, app::N_("Falcon「マットに這いつくばるがいいわ」")},
};

}  // namespace

StoryScreen::StoryScreen(app::Game& game)
    : app::Screen(game, "Form5"),
      // Under the panels: the ending picture is seen only once they are hidden.
      Img_pic(add<ui::Picture>("Img_pic", nullptr, 0, 0, 640, 480)),
      Pnl_mode(add<ui::Panel>("Pnl_mode", nullptr, 216, 8, 193, 25)),
      Pnl_chr_0(add<ui::Panel>("Pnl_chr_0", nullptr, 128, 40, 145, 209)),
      Img_chr_0(add<ui::Picture>("Img_chr_0", &Pnl_chr_0, 8, 8, 129, 177)),
      Lbl_name_0(add<ui::Label>("Lbl_name_0", &Pnl_chr_0, 8, 192, 129, 12)),
      Pnl_vs(add<ui::Panel>("Pnl_vs", nullptr, 272, 120, 81, 41)),
      Pnl_chr_1(add<ui::Panel>("Pnl_chr_1", nullptr, 352, 40, 145, 209)),
      Img_chr_1(add<ui::Picture>("Img_chr_1", &Pnl_chr_1, 8, 8, 129, 177)),
      Lbl_name_1(add<ui::Label>("Lbl_name_1", &Pnl_chr_1, 8, 192, 129, 12)),
      Pnl_msg(add<ui::Panel>("Pnl_msg", nullptr, 160, 288, 313, 113)),
      Lbl_msg_0(add<ui::Label>("Lbl_msg_0", &Pnl_msg, 16, 16, 281, 24)),
      Lbl_msg_1(add<ui::Label>("Lbl_msg_1", &Pnl_msg, 8, 56, 297, 17)),
      Img_ura_chr(add<ui::Picture>("Img_ura_chr", nullptr, 112, 32, 129, 177)),
      Tmr_next(add_timer("Tmr_next", 3000)),
      Iml_chr(add_image_list("Iml_chr", app::kPortraits.width, app::kPortraits.height)) {
    // Every picture is loaded in order, so a roster index names its own portrait and 6 + own_look
    // names the own boxer's.
    for (const ui::Image& img : game.pictures().chr) Iml_chr.add(img);
    Img_pic.draw().draw(0, 0, game.pictures().ending);
    Img_pic.hide();
    Img_ura_chr.hide();

    Pnl_mode.set_caption("STORY MODE");
    Pnl_vs.set_caption("VS");
    Pnl_vs.set_font({24, true});
    Lbl_name_0.set_caption(app::kOwnNames[0]);
    Lbl_name_1.set_caption("CP");
    // These are only first values; story_step sets both lines on every step, to empty strings
    // where a step has no text.
    Lbl_msg_0.set_caption(app::N_("世界タイトルマッチ"));
    Lbl_msg_0.set_font({24, true});
    Lbl_msg_1.set_caption("ＴＲＹ　ＮＯＲＭＡＬ　ＯＲ　ＨＡＲＤ　ＭＯＤＥ！");
    Lbl_msg_1.set_font({13, false});
    for (ui::Label* l : {&Lbl_name_0, &Lbl_name_1, &Lbl_msg_0, &Lbl_msg_1}) l->centred = true;

    Tmr_next.on_timer = [this] { Tmr_nextTimer(); };

    close_title_on_close();
    field("step", &step);
    field("stage", &stage);
}

// Example: coming from ENTER on the edit screen, step 0 becomes 1 and the stage is roster 3. After
// a bout with atk 0 at step 3, step becomes 4; with atk not 0 it stays at 3.
void StoryScreen::story_step() {
    const int own_look = game().edit().own_look;
    Lbl_name_0.set_caption(app::kOwnNames[own_look == 0 ? 0 : 1]);

    // A lost bout and RETRY leave the step as it was: the same stage again.
    if (step == 0 || game().bout().atk == 0) step = step + 1;

    const char* title = "";
    const char* remark = "";
    // Step 1 undoes what a finished run left: it shows the panels hidden by the ending and moves
    // the own panel back from 240 to 128.
    if (step == 1) {
        Img_pic.hide();
        for (ui::Panel* p : {&Pnl_chr_0, &Pnl_chr_1, &Pnl_vs, &Pnl_mode, &Pnl_msg}) p->show();
        Pnl_chr_0.set_left(128);
    }
    if (step >= 1 && step <= 6) {
        const Stage& s = stages[step - 1];
        stage = s.stage;
        title = s.title;
        remark = s.remark;
    } else if (step == 7) {
        Pnl_chr_0.set_left(240);
        Pnl_chr_1.hide();
        Pnl_vs.hide();
        title = app::N_("新チャンピオン誕生！");
        remark = "ＣＯＮＧＲＡＴＵＲＡＴＩＯＮＳ！";
    } else if (step == 8) {
        if (game().title().level == 0) {
            title = app::N_("イージーモード・クリア");
            remark = "ＴＲＹ　ＮＯＲＭＡＬ　ＯＲ　ＨＡＲＤ　ＭＯＤＥ！";
        } else {
            Img_pic.show();
            Pnl_chr_0.hide();
            Pnl_msg.hide();
            Pnl_mode.hide();
        }
    }
    Lbl_msg_0.set_caption(title);
    Lbl_msg_1.set_caption(remark);

    view::draw_portrait(Iml_chr, 6 + own_look, Img_ura_chr, Img_chr_0);
    if (step >= 1 && step <= 6) {
        Lbl_name_1.set_caption(app::kRosterNames[stage]);
        view::draw_portrait(Iml_chr, stage, Img_ura_chr, Img_chr_1);
    }

    if (step < 11) Tmr_next.set_enabled(true);
}

// Trace of the ending: steps 7, 8 and 9 each show a page and restart the timer. At step 10,
// story_step makes step 11 without restarting the timer, and the test below opens the title in the
// same call, so step 11 is never shown as a page.
void StoryScreen::Tmr_nextTimer() {
    Tmr_next.set_enabled(false);
    if (step <= 6) game().switch_screen(*this, game().bout());
    if (step >= 7 && step <= 10) story_step();
    // Back at the title the timer stays stopped for good.
    if (step == 11) game().switch_screen(*this, game().title());
}

}  // namespace screens
