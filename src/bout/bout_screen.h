#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/roster.h"
#include "app/screen.h"
#include "ui/control.h"
#include "ui/media.h"
#include "ui/timer.h"

namespace bout {

// Message kinds of the announcer.
enum Msg { hit = 0, damage = 1, knockout = 2, fight = 3, approach = 4, retreat = 5, change = 6 };

// The bout screen (Form1) and the state of the bout being fought. Every member is defined in this
// folder: the controls in layout.cpp, the rules in setup, cycles, resolve, ring_line, announce
// and finish, the pictures in recolour and ring_view, the hit shake and sound cues in shake and
// cues; src/view holds the pure drawing routines they call.
//
// Names: side 0 is the player (left panel, blue), side 1 the CP (right panel, red); a field with
// [2] is indexed by side. In target names (Lbl_tgt_1, Tmr_target_1_on, Tmr_tgt_1_off) the digit
// is the portrait the mark stands on, so target 1 is the player's punch and cycle and target 0
// the CP's. In move names (Lbl_move_0, Tmr_move_0_off, itv_move_0) the digit is the side that
// moves; a second digit (Lbl_move_0_1) is the portrait the mark stands on when it is not the
// mover's own. Handlers are named control + event (Lbl_tgt_1Click, Tmr_shake_0Timer).
class BoutScreen final : public app::Screen {
public:
    explicit BoutScreen(app::Game& game);
    void entry() override { setup_bout(); }

    // Set-up and gauges (setup.cpp).
    void setup_bout();
    void update_gauges();
    // Announcer (announce.cpp).
    void announce(int side, int msg);
    // Ring line (ring_line.cpp).
    void update_positions();
    void clear_marks();
    bool cornered(int side) const;
    bool room_behind(int side) const { return !cornered(side); }
    // Pictures (recolour.cpp, ring_view.cpp).
    void sample_colours();
    void build_ring_sprites();
    void show_technique_picture();
    void draw_portraits();
    void draw_ring_view();

    // The bout state, in the order the screen declares it (the driver reaches it as Form1.NAME).
    // The line: cells 0 to pos_max; gap 0 close range (hook, body), 1 long range (jab,
    // straight); swap 1 while the player stands on the higher-numbered side of the CP.
    std::int32_t pos[2] = {};
    std::int32_t gap = 0;
    std::int32_t swap = 0;
    // Chances in percent: of an attack, of a move offer instead of an attack.
    std::int32_t atk_rate[2] = {};
    std::int32_t move_rate[2] = {};
    // Base windows in ms: the CP's punch on the player's portrait (tgt_0), the player's punch on
    // the CP's (tgt_1), each side's move marks (move_0, move_1).
    std::int32_t itv_tgt_0 = 0, itv_tgt_1 = 0, itv_move_0 = 0, itv_move_1 = 0;
    std::int32_t hp[2] = {};
    std::int32_t fin_cnt = 0;   // ticks of Tmr_finish this bout
    std::int32_t cp_press = 0;  // 1 while the CP's current attack is a press
    std::int32_t kind[2] = {};  // each side's current punch: 0 jab or hook, 1 straight or body
    // 1 once clear_marks has closed the exchange; also the tick counter of the player panel's
    // shake.
    std::int32_t closed = 0;
    // 1 once a move of the current offer was made; also the tick counter of the CP panel's shake.
    std::int32_t moved = 0;
    std::int32_t pos_max = 0;
    std::int32_t rush[2] = {};  // each side's rush counter, 0 when not rushing
    // Tmr_tgt_0_off's and Tmr_tgt_1_off's length outside a rush: the base window with defence.
    std::int32_t itv_guard_0 = 0, itv_guard_1 = 0;
    std::int32_t cp_star = 0;   // 1 while a rush start of the CP is pending
    std::int32_t last_hit = 0;  // 0 none, 1 the player, 2 the CP
    // Chances in percent: a press, stepping in rather than back, a rush star; rush cycle in ms.
    std::int32_t press_rate[2] = {};
    std::int32_t hp_base = 0;
    std::int32_t adv_rate[2] = {};
    std::int32_t star_rate[2] = {};
    std::int32_t rush_itv[2] = {};
    std::int32_t bgm_b = 0;  // 1 while the last story stage's music (Mpr_bgm_B) plays
    // The statistics, 0 to 10, as the roster or the edit screen gives them: ldt the CP's liking
    // for distance (the player's is read, never used), sts_hp hit points, nap close-range power
    // "IN", lap long-range power "OT", spd footwork "FW", gad defence "DF", agl attack chances
    // "AG". The _now copies are what the bout uses; hp_max is the full hit points.
    std::int32_t ldt[2] = {}, sts_hp[2] = {}, nap[2] = {}, lap[2] = {}, spd[2] = {}, gad[2] = {},
                 agl[2] = {};
    std::int32_t ldt_now[2] = {}, hp_max[2] = {}, nap_now[2] = {}, lap_now[2] = {}, spd_now[2] = {},
                 gad_now[2] = {}, agl_now[2] = {};
    // Recolouring: each side's hair, outfit, hair shade, outfit shade, and the four key colours
    // they replace, as 0xRRGGBB.
    std::int32_t chr_col[2][4] = {};
    std::int32_t key_col[4] = {};
    std::string name[2];       // as read
    std::string name_disp[2];  // as shown on the panels and by the announcer
    std::int32_t chr[2] = {};  // portrait, roster and colour index: 0-5 roster, 6-7 the own boxer
    std::int32_t atk = 0;      // the side whose punch landed last; after a bout, its winner

    // Controls, in creation order (later ones lie on top).
    // The player's panel: portrait, name, gauge, statistics; on it the CP's target (Lbl_tgt_0,
    // guarded with a left click), the player's step back or change (Lbl_move_0) and the CP's step
    // in (Lbl_move_1_0). Lbl_fb is a dot nothing shows.
    ui::Panel& Pnl_chr_0;
    ui::Picture& Img_chr_0;
    ui::Label& Lbl_name_0;
    ui::ProgressBar& Pgb_hp_0;
    ui::Label& Lbl_nap_0;
    ui::Label& Lbl_lap_0;
    ui::Label& Lbl_spd_0;
    ui::Label& Lbl_agl_0;
    ui::Label& Lbl_gad_0;
    ui::Label& Lbl_fb;
    ui::Label& Lbl_tgt_0;
    ui::Label& Lbl_move_0;
    ui::Label& Lbl_move_1_0;
    // The picture frame: the technique picture or the ring view, one at a time.
    ui::Panel& Panel2;
    ui::Picture& Img_pic;
    ui::Picture& Img_ring;
    // The CP's panel, the mirror of the player's: on it the player's target (Lbl_tgt_1, the
    // player's punch), the player's step in (Lbl_move_0_1) and the CP's step back or change
    // (Lbl_move_1).
    ui::Panel& Pnl_chr_1;
    ui::Picture& Img_chr_1;
    ui::Label& Lbl_name_1;
    ui::ProgressBar& Pgb_hp_1;
    ui::Label& Lbl_nap_1;
    ui::Label& Lbl_lap_1;
    ui::Label& Lbl_spd_1;
    ui::Label& Lbl_agl_1;
    ui::Label& Lbl_gad_1;
    ui::Label& Lbl_fb_1;
    ui::Label& Lbl_tgt_1;
    ui::Label& Lbl_move_0_1;
    ui::Label& Lbl_move_1;
    // The position strip, the announcer's two lines, the help panel, RETRY and END.
    ui::Panel& Panel4;
    std::vector<ui::Panel*> Pnl_pos;  // Pnl_pos_0 to Pnl_pos_6
    ui::Panel& Pnl_msg;
    ui::Label& Lbl_msg_0;
    ui::Label& Lbl_msg_1;
    ui::Panel& Panel1;
    ui::Panel& Pnl_cmd;
    ui::Button& Btn_retry;
    ui::Button& Btn_end;
    // Hidden work pictures: the technique picture's and the ring view's buffers, the portrait
    // buffer, a ring sprite's buffer, the key-colour strip and the colour sheet; then the roster.
    ui::Picture& Img_ura;
    ui::Picture& Img_ura_r;
    ui::Picture& Img_ura_chr;
    ui::Picture& Img_ccg;
    ui::Picture& Img_cmoto;
    ui::Picture& Img_csaki;
    ui::Memo& Mm_sts;

    // Technique pictures, portraits, ring figures; the four recoloured ring sprites (cell 2s
    // side s facing right, 2s + 1 facing left).
    ui::ImageList& Iml_waza;
    ui::ImageList& Iml_chr;
    ui::ImageList& Iml_ring;
    ui::ImageList& Iml_copy_r;

    // The cycles (target_1_on the player's, target_0_on the CP's), the windows of the targets
    // and move marks, the lead-in, the wipes of picture and lines, the shakes, the finish.
    ui::Timer& Tmr_target_0_on;
    ui::Timer& Tmr_target_1_on;
    ui::Timer& Tmr_tgt_0_off;
    ui::Timer& Tmr_tgt_1_off;
    ui::Timer& Tmr_move_0_off;
    ui::Timer& Tmr_move_1_off;
    ui::Timer& Tmr_event;
    ui::Timer& Tmr_cls;
    ui::Timer& Tmr_clr;
    ui::Timer& Tmr_shake_0;
    ui::Timer& Tmr_shake_1;
    ui::Timer& Tmr_finish;

    // Sound cues, then the two tunes that loop through their Notify handlers.
    ui::MediaPlayer& Mpr_start;
    ui::MediaPlayer& Mpr_fin;
    ui::MediaPlayer& Mpr_hit;
    ui::MediaPlayer& Mpr_dmg;
    ui::MediaPlayer& Mpr_gad;
    ui::MediaPlayer& Mpr_move_1;
    ui::MediaPlayer& Mpr_move_2;
    ui::MediaPlayer& Mpr_down;
    ui::MediaPlayer& Mpr_bgm;
    ui::MediaPlayer& Mpr_bgm_B;

private:
    // The constructor's steps (layout.cpp).
    void build_layout();
    void build_position_strip();
    void build_help_panel();
    void load_pictures();
    void register_fields();
    void connect_handlers();

    // The set-up's steps (setup.cpp).
    void open_sounds(bool last_story_bout);
    void set_rates(std::int32_t level);
    void load_boxers(std::int32_t mode, std::int32_t stage);
    void take_record(int s, const app::RosterRecord& r);
    void start_values(int s);
    void set_windows();
    void show_sides();
    void place_boxers();
    void show_start();

    // The cycle of side s and its timer (cycles.cpp); the music this bout plays (finish.cpp).
    void cycle_tick(int s);
    ui::Timer& cycle_timer(int s) { return s == 0 ? Tmr_target_1_on : Tmr_target_0_on; }
    ui::MediaPlayer& music() { return bgm_b == 1 ? Mpr_bgm_B : Mpr_bgm; }
    void loop_music(ui::MediaPlayer& music);

    // Handlers of the screen, named control + event, and the routines they share. The lead-in
    // and the wipes (announce.cpp).
    void Tmr_eventTimer();
    void Tmr_clrTimer();
    void Tmr_clsTimer();
    // Moves (ring_line.cpp): the player's, then the CP's.
    void Lbl_move_0_1Click();
    void Lbl_move_0Click();
    void Tmr_move_0_offTimer();
    void Tmr_move_1_offTimer();
    void Lbl_move_1Click();
    void Lbl_move_1_0Click();
    // Whether a held-back CP move still fits the cells as they are now.
    bool cp_move_fits() const;
    // The cycles and their offers (cycles.cpp).
    void Tmr_target_1_onTimer();
    void Tmr_target_0_onTimer();
    void offer_player_attack();
    void offer_player_move();
    void offer_cp_attack();
    void offer_cp_move();
    // Punches (resolve.cpp): the player's lands or runs out, the CP's is guarded or lands.
    void Lbl_tgt_1Click();
    void Lbl_tgt_1MouseDown(ui::MouseButton button);
    void land_player_punch();
    void Tmr_tgt_1_offTimer();
    void Lbl_tgt_0Click();
    void guard_cp_punch();
    void Tmr_tgt_0_offTimer();
    void set_rush_intervals(int s, bool rushing);
    void start_rush(int s);
    void count_rush_punch(int s);
    void decide_or_go_on(int hit_side);
    // The end of the bout and the music loop (finish.cpp).
    void Tmr_finishTimer();
    void Btn_retryClick();
    void Btn_endClick();
    void Mpr_bgmNotify();
    void Mpr_bgm_BNotify();
    // The hit shakes (shake.cpp).
    void Tmr_shake_0Timer();
    void Tmr_shake_1Timer();

    int random(int n);
    void restart_cue(ui::MediaPlayer& p);
    void replace_key_colours(ui::Image& p, int s, int n) const;

    // Pictures are pure functions of a few values: drawn once, then handed out again. Copies of
    // a picture share their pixels, so a repeat costs nothing.
    struct Drawn {
        ui::Image work, shown;
    };
    std::int32_t drawn_for_[2] = {-1, -1};  // the pair of boxers the two maps below are for
    std::map<int, Drawn> technique_drawn_;  // by attacker and cell
    std::map<int, Drawn> ring_drawn_;       // by gap, swap and the boxer left out
    struct Sprites {
        ui::Image right, left, work;
    };
    std::map<int, Sprites> sprites_drawn_;  // by portrait index: her colours never change
};

}  // namespace bout
