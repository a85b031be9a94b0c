// The bout set-up and the hit-point gauges.
#include "app/game.h"
#include "app/roster.h"
#include "bout/bout_screen.h"
#include "screens/edit.h"
#include "screens/story.h"
#include "screens/title.h"

namespace bout {

int BoutScreen::random(int n) {
    return app().random().random(n);
}

// The bout set-up, in named steps; the order of the steps is the order of the set-up.
void BoutScreen::setup_bout() {
    const std::int32_t mode = game().title().mode;
    const std::int32_t stage = game().story().stage;
    app().random().seed_from_clock(app().clock().now());
    open_sounds(mode == 1 && stage == 5);
    set_rates(game().title().level);
    // A bout decided during a rush left these shortened.
    Tmr_target_0_on.set_interval(3000);
    Tmr_target_1_on.set_interval(3000);
    Tmr_clr.set_interval(1500);
    Tmr_cls.set_interval(1500);
    Img_ura_r.pen = Img_ura_r.brush = ui::clNavy;
    Img_ccg.pen = Img_ccg.brush = ui::clNavy;
    load_boxers(mode, stage);
    sample_colours();
    build_ring_sprites();
    set_windows();
    show_sides();
    update_gauges();
    place_boxers();
    update_positions();
    show_start();
}

// Every bout plays its sounds from freshly opened files; the last story bout has music of its own.
void BoutScreen::open_sounds(bool last_story_bout) {
    for (ui::MediaPlayer* p : {&Mpr_start, &Mpr_fin, &Mpr_hit, &Mpr_dmg, &Mpr_gad, &Mpr_move_1,
                               &Mpr_move_2, &Mpr_down}) {
        p->open();
    }
    bgm_b = last_story_bout ? 1 : 0;
    music().open();
    music().set_notify(true);
}

// The rates and intervals of both sides; the difficulty slows or quickens the cycles' windows.
void BoutScreen::set_rates(std::int32_t level) {
    pos_max = 6;
    atk_rate[0] = atk_rate[1] = 50;
    move_rate[0] = move_rate[1] = 50;
    itv_tgt_0 = itv_tgt_1 = itv_move_0 = itv_move_1 = 1000;
    if (level == 0) {
        itv_tgt_0 += 200, itv_tgt_1 += 200, itv_move_0 += 200, itv_move_1 += 200;
    }
    if (level == 2) {
        itv_tgt_0 -= 300, itv_tgt_1 -= 300, itv_move_0 -= 300, itv_move_1 -= 300;
    }
    press_rate[0] = press_rate[1] = 70;
    adv_rate[0] = adv_rate[1] = 40;
    star_rate[0] = star_rate[1] = 50;
    rush_itv[0] = 800;
    rush_itv[1] = 1200;
    hp_base = 80;
}

// Both sides from the roster; in story mode the player is the own boxer of the edit screen
// against the stage's opponent.
void BoutScreen::load_boxers(std::int32_t mode, std::int32_t stage) {
    if (mode == 1) {
        chr[0] = 0;
        chr[1] = stage;
    }
    for (int s = 0; s < 2; ++s) take_record(s, app::read_roster_record(Mm_sts.lines(), chr[s]));
    if (mode == 1) {
        // The own boxer keeps roster boxer 0's ldt, which no rule of the player uses.
        const auto& own = game().edit();
        chr[0] = own.own_look == 1 ? 7 : 6;
        app::RosterRecord r;
        r.name = app::kOwnNames[own.own_look == 1 ? 1 : 0];
        r.ldt = ldt[0];
        r.hp = own.own_sts[5];
        r.nap = own.own_sts[0];
        r.lap = own.own_sts[1];
        r.spd = own.own_sts[2];
        r.agl = own.own_sts[3];
        r.gad = own.own_sts[4];
        take_record(0, r);
    }
    for (int s = 0; s < 2; ++s) start_values(s);
}

// Copies a boxer's record into side s.
void BoutScreen::take_record(int s, const app::RosterRecord& r) {
    name[s] = r.name;
    ldt[s] = r.ldt;
    sts_hp[s] = r.hp;
    nap[s] = r.nap;
    lap[s] = r.lap;
    spd[s] = r.spd;
    gad[s] = r.gad;
    agl[s] = r.agl;
}

// The bout's values of side s start from her record, hit points full.
void BoutScreen::start_values(int s) {
    name_disp[s] = name[s];
    ldt_now[s] = ldt[s];
    nap_now[s] = nap[s];
    lap_now[s] = lap[s];
    spd_now[s] = spd[s];
    gad_now[s] = gad[s];
    agl_now[s] = agl[s];
    hp_max[s] = 5 * sts_hp[s] + hp_base;
    hp[s] = hp_max[s];
}

// The windows of the marks: defence lengthens the player's guard window and shortens the CP's,
// footwork likewise the move windows.
void BoutScreen::set_windows() {
    itv_guard_0 = itv_tgt_0 + 10 * gad[0];
    Tmr_tgt_0_off.set_interval(itv_guard_0);
    itv_guard_1 = itv_tgt_1 - 10 * gad[1];
    Tmr_tgt_1_off.set_interval(itv_guard_1);
    Tmr_move_0_off.set_interval(itv_move_0 + 10 * spd[0]);
    Tmr_move_1_off.set_interval(itv_move_1 - 10 * spd[1]);
}

// The side panels: move marks at their start place, portraits, names and statistics.
void BoutScreen::show_sides() {
    for (ui::Label* m : {&Lbl_move_0, &Lbl_move_0_1, &Lbl_move_1, &Lbl_move_1_0}) {
        m->set_left(56);
        m->set_top(160);
    }
    draw_portraits();
    ui::Label* const values[2][5] = {{&Lbl_nap_0, &Lbl_lap_0, &Lbl_spd_0, &Lbl_gad_0, &Lbl_agl_0},
                                     {&Lbl_nap_1, &Lbl_lap_1, &Lbl_spd_1, &Lbl_gad_1, &Lbl_agl_1}};
    for (int s = 0; s < 2; ++s) {
        (s == 0 ? Lbl_name_0 : Lbl_name_1).set_caption(name_disp[s]);
        const std::int32_t v[5] = {nap_now[s], lap_now[s], spd_now[s], gad_now[s], agl_now[s]};
        for (int i = 0; i < 5; ++i) values[s][i]->set_caption(std::to_string(v[i]));
    }
}

// The boxers on cells 2 and 4 at long range, the player on the left; no shake, no rush.
void BoutScreen::place_boxers() {
    moved = 0;
    last_hit = 0;
    closed = 0;
    pos[0] = 2;
    pos[1] = 4;
    rush[0] = 0;
    rush[1] = 0;
    gap = 1;
    swap = 0;
    fin_cnt = 0;
}

// The screen as the bout starts: portraits shown, lines empty, no marks; FIGHT comes by Tmr_event.
void BoutScreen::show_start() {
    Img_chr_0.show();
    Img_chr_1.show();
    Lbl_msg_0.set_caption("");
    Lbl_msg_1.set_caption("");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Lbl_tgt_0, &Lbl_tgt_1, &Lbl_move_0,
                                                              &Lbl_move_1, &Img_pic, &Pnl_cmd}) {
        c->hide();
    }
    Tmr_event.set_enabled(true);
}

void BoutScreen::update_gauges() {
    ui::ProgressBar* const gauges[2] = {&Pgb_hp_0, &Pgb_hp_1};
    for (int s = 0; s < 2; ++s) {
        // The lower end of the tenth the hit points lie in, on integers only.
        int position = 0;
        for (int j = 0; j <= 9; ++j) {
            if (j * hp_max[s] < 10 * hp[s] && 10 * hp[s] <= (j + 1) * hp_max[s]) position = 10 * j;
        }
        gauges[s]->set_position(position);
    }
}

}  // namespace bout
