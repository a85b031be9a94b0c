#include "monkey.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>

#include "app/actions.h"
#include "app/game.h"
#include "app/settings.h"
#include "app/shell.h"
#include "app/text.h"
#include "bout/bout_screen.h"
#include "drawings.h"
#include "platform/platform.h"
#include "screens/edit.h"
#include "screens/story.h"
#include "screens/title.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/media.h"

namespace monkey {

namespace {

// The game's timers by name. Each of their ticks is checked on its own, so a fault made inside
// a long wait is caught at the tick that made it; a timer missing here is still checked after
// its action.
constexpr const char* kTimerNames[] = {
    "Tmr_target_0_on", "Tmr_target_1_on", "Tmr_tgt_0_off", "Tmr_tgt_1_off", "Tmr_move_0_off",
    "Tmr_move_1_off",  "Tmr_event",       "Tmr_cls",       "Tmr_clr",       "Tmr_shake_0",
    "Tmr_shake_1",     "Tmr_finish",      "Tmr_next"};

constexpr const char* kKeys[] = {"tab", "shift+tab", "space", "enter", "up", "down"};

// The shell's keys that pause: P, Pause, Escape (in a window), F1 for the help; and those that
// change what is heard and shown.
constexpr const char* kPauseLines[] = {"key p",     "key pause", "key escape", "key f1",
                                       "pad start", "pad back",  "focus out"};
constexpr const char* kShellKeys[] = {
    "m",           "leftbracket", "rightbracket", "minus",     "equals",
    "ctrl+equals", "ctrl+minus",  "f11",          "alt+enter", "l"};
// The menu's own keys and buttons.
constexpr const char* kMenuKeys[] = {"up",    "down",  "left",   "right",
                                     "enter", "space", "escape", "backspace"};
constexpr const char* kMenuPads[] = {"dpup", "dpdown", "dpleft", "dpright", "a", "b", "back"};
// What a player may press for a binding that waits: free keys, the game's own (refused), one
// with Ctrl (refused), Escape (cancels).
constexpr const char* kBindKeys[] = {"j", "k",   "f", "i",     "d",      "s",      "a",
                                     "w", "e",   "1", "space", "enter",  "up",     "f5",
                                     "p", "tab", "l", "f1",    "escape", "ctrl+j", "shift+k"};

constexpr std::size_t kRecentActions = 20;

std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Each game of a run gets a driver seed of its own, so a failing game replays alone.
std::uint64_t game_seed_of(std::uint64_t seed, std::uint64_t game) {
    return mix(seed ^ mix(game + 1)) % 1000000000000ULL;
}

std::string path_of(const ui::Form& f, const ui::Control& c) {
    return f.name() + "." + c.name();
}

// The gauge position for hp: the lower end of the tenth it lies in, 0 at or below 0.
int gauge_of(std::int32_t hp, std::int32_t hp_max) {
    for (int j = 0; j <= 9; ++j) {
        if (j * hp_max < 10 * hp && 10 * hp <= (j + 1) * hp_max) return 10 * j;
    }
    return 0;
}

struct Failure {
    Invariant invariant;
    std::string what;
    std::string where;
};

// What the last check saw, for the checks that compare one moment with the one before.
struct Snapshot {
    const ui::Form* screen = nullptr;
    bool in_bout = false;
    std::int32_t hp[2] = {};
    std::int32_t damage[2] = {};  // what a punch landing now would take from side s
    std::int32_t gap = 0;
    bool finishing = false;
    std::int32_t step = 0;
    std::int32_t rush[2] = {};
    bool offering_retry = false;
    bool paused = false;
};

// The game as a pause holds it: every value that must not move until the resume. A value is
// named by `what`, and by its timer when it is a timer's.
struct Still {
    struct Value {
        const char* what;
        const ui::Timer* timer;
        std::int64_t value;
    };
    std::vector<Value> values;
};

// A mark's handler run: its mouse-down with the button, or its click.
struct MarkEvent {
    const ui::Control* mark;
    ui::MouseButton button;
    bool down;
    bool operator==(const MarkEvent&) const = default;
};

// What a line may click: a mark of the bout with a button, or nothing.
struct MarkClick {
    const ui::Control* mark;
    ui::MouseButton button;
};

const char* button_text(ui::MouseButton b) {
    return b == ui::MouseButton::left ? "left" : "right";
}

bool starts(const std::string& line, std::string_view prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// One game behind the driver, with every check after every action and every timer tick.
class Session {
public:
    // A lenient session lets the driver refuse lines: a shortened script may click a mark that
    // no longer comes up, which then does nothing, as in brellon-drive.
    Session(const app::Pictures& pictures, std::uint64_t seed, bool lenient)
        : driver_(pictures, seed, out_), lenient_(lenient) {
        ui::Application& app = driver_.app();
        app.report = [this](const std::string& message) {
            fail(Invariant::error_report,
                 "a handler raised an error: " + (message.empty() ? "(no message)" : message),
                 "in a handler at " + std::to_string(driver_.app().clock().now()) + " ms");
        };
        for (ui::Form* f : app.forms()) {
            for (const char* name : kTimerNames) {
                ui::Timer* t = f->find_timer(name);
                if (!t || !t->on_timer) continue;
                timers_.push_back(t);
                auto inner = std::move(t->on_timer);
                t->on_timer = [this, t, inner = std::move(inner)] {
                    const bool paused = driver_.app().paused();
                    inner();
                    check(t, paused);
                };
            }
        }
        // Every handler of the bout's marks writes down that it ran, to be held against the
        // click the line should have made.
        bout_ = app.find_form("Form1");
        for (const app::BoutAction& a : app::bout_actions()) {
            for (std::string_view name : a.marks) watch_mark(name);
        }
        for (const char* name :
             {"Tmr_tgt_1_off", "Tmr_tgt_0_off", "Tmr_move_0_off", "Tmr_move_1_off"}) {
            if (ui::Timer* t = bout_->find_timer(name)) assist_timers_.push_back(t);
        }
        audio_ = dynamic_cast<ui::RecordingAudio*>(&app.audio());
        events_.reserve(8);
        check(nullptr);
    }
    ~Session() {
        if (app::language() != language_) app::use_language(language_);
    }
    // The game's timers hold on to this session.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    drive::Driver& driver() { return driver_; }
    bool ended() { return driver_.app().ended(); }
    const std::optional<Failure>& failure() const { return failure_; }
    const MonkeyStats& stats() const { return stats_; }

    // Plays one driver line, then `hook`, then every check. False once an invariant has failed.
    bool act(const std::string& line, const Hook& hook) {
        const std::optional<MarkClick> want = expected_click(line);
        events_.clear();
        driver_.command(line);
        if (hook) hook(driver_);
        check_marks(want, line);
        const std::string said = out_.str();
        if (!said.empty()) {
            if (!lenient_ && said.find("error:") != std::string::npos) {
                std::string text = said.substr(said.find("error:"));
                if (!text.empty() && text.back() == '\n') text.pop_back();
                fail(Invariant::refused, "the driver answered \"" + text + "\"", "");
            }
            out_.str("");
        }
        check(nullptr);
        return !failure_;
    }

    // The sound log grows with every cue; nothing here reads it.
    void drop_sounds() {
        driver_.command("sounds");
        out_.str("");
    }

private:
    void fail(Invariant inv, std::string what, std::string where) {
        if (failure_) return;
        failure_ = Failure{inv, std::move(what), std::move(where)};
    }
    void fail(Invariant inv, std::string what) {
        const std::string at = std::to_string(driver_.app().clock().now()) + " ms";
        fail(inv, std::move(what),
             tick_ ? "after the tick of " + tick_->name() + " at " + at
                   : "after the action, at " + at);
    }
    // Every invariant, after an action or a timer's tick (`tick`, else nullptr); `paused`
    // tells whether the game was paused when the tick came.
    void check(const ui::Timer* tick, bool paused = false);
    void watch_mark(std::string_view name);
    std::optional<MarkClick> expected_click(const std::string& line);
    const ui::Control* first_mark_up(const app::BoutAction& a) const;
    void check_marks(const std::optional<MarkClick>& want, const std::string& line);
    Still still();
    void check_paused_still();
    void check_settings();
    void check_shell_applied();
    const ui::Form* check_one_screen();
    void check_bout(const bout::BoutScreen& b);
    void check_rush_counters(const bout::BoutScreen& b);
    void check_no_mark_after_ko(const bout::BoutScreen& b);
    void check_edit_points(const screens::EditScreen& edit);
    void check_level_on_title(const ui::Form* screen);
    Snapshot snapshot(const ui::Form* screen);
    void check_rush_intervals(const bout::BoutScreen& b);
    void count(const Snapshot& now);

    // The language is the program's, and the monkey's L key changes it: put back as found, so
    // nothing run after the monkey reads another language.
    const std::string language_ = app::language();
    std::ostringstream out_;
    drive::Driver driver_;
    bool lenient_;
    const ui::Timer* tick_ = nullptr;
    std::vector<ui::Timer*> timers_;  // every timer watched, on every form
    ui::Form* bout_ = nullptr;
    std::vector<ui::Control*> marks_;  // the marks the bout's actions click
    std::vector<ui::Timer*> assist_timers_;
    ui::Control* assist_label_ = nullptr;
    const double zoom_high_ = app::find_setting("zoom")->high;
    // The settings as last checked, and what the shell should apply for them.
    std::optional<app::Settings> settings_;
    struct Applies {
        ui::Mix mix;
        std::int64_t zoom = 0;
        bool fullscreen = false, smooth = false;
        double assist = 1.0;
        std::string language;
    } applies_;
    ui::RecordingAudio* audio_ = nullptr;
    std::vector<MarkEvent> events_;   // the marks' handlers run by the current line
    std::optional<Still> paused_at_;  // the game as the pause found it
    Snapshot before_;
    std::optional<Failure> failure_;
    MonkeyStats stats_;
};

void Session::check(const ui::Timer* tick, bool paused) {
    if (failure_) return;
    tick_ = tick;
    if (driver_.app().ended()) {
        before_ = Snapshot{};
        paused_at_.reset();
        return;
    }
    if (tick && paused) fail(Invariant::paused_still, tick->name() + " ticked while paused");
    check_paused_still();
    if (!tick) {
        check_settings();
        check_shell_applied();
    }
    const app::Game& game = driver_.game();
    const ui::Form* screen = check_one_screen();
    if (game.bout().visible()) check_bout(game.bout());
    check_rush_counters(game.bout());
    check_no_mark_after_ko(game.bout());
    if (game.edit().visible()) check_edit_points(game.edit());
    check_level_on_title(screen);
    const Snapshot now = snapshot(screen);
    count(now);
    before_ = now;
}

// The visible screen, or nothing when there is not exactly one.
const ui::Form* Session::check_one_screen() {
    const auto shown = driver_.app().visible_forms();
    if (shown.size() == 1) return shown.front();
    std::string names;
    for (const ui::Form* f : shown) names += " " + f->name();
    fail(Invariant::one_screen,
         std::to_string(shown.size()) + " screens visible:" + (names.empty() ? " none" : names));
    return nullptr;
}

void Session::check_rush_counters(const bout::BoutScreen& b) {
    for (int s = 0; s < 2; ++s) {
        if (b.rush[s] < 0 || b.rush[s] > 6) {
            fail(Invariant::rush_counter, "rush[" + std::to_string(s) + "] is " +
                                              std::to_string(b.rush[s]) + ", not within 0..6");
        }
    }
}

void Session::check_no_mark_after_ko(const bout::BoutScreen& b) {
    if (!b.Tmr_finish.enabled()) return;
    for (const ui::Label* m : {&b.Lbl_tgt_0, &b.Lbl_tgt_1, &b.Lbl_move_0, &b.Lbl_move_0_1,
                               &b.Lbl_move_1, &b.Lbl_move_1_0}) {
        if (m->showing()) {
            fail(Invariant::no_mark_after_ko,
                 m->name() + " (\"" + m->caption() + "\") is showing while Tmr_finish runs");
        }
    }
}

void Session::check_edit_points(const screens::EditScreen& edit) {
    std::int32_t sum = edit.pnt;
    std::string parts;
    for (std::int32_t v : edit.own_sts) {
        sum += v;
        parts += std::to_string(v) + " ";
    }
    if (sum != 40) {
        fail(Invariant::edit_points, "own_sts " + parts + "and pnt " + std::to_string(edit.pnt) +
                                         " make " + std::to_string(sum) + ", not 40");
    }
}

// Only as the title comes up: the player may change the level there afterwards.
void Session::check_level_on_title(const ui::Form* screen) {
    const screens::TitleScreen& title = driver_.game().title();
    if (screen == &title && before_.screen != &title && title.level != 1) {
        fail(Invariant::level_on_title,
             "the title came up with level " + std::to_string(title.level) + ", not 1");
    }
}

Snapshot Session::snapshot(const ui::Form* screen) {
    const app::Game& game = driver_.game();
    const bout::BoutScreen& b = game.bout();
    Snapshot now;
    now.screen = screen;
    now.in_bout = b.visible();
    for (int s = 0; s < 2; ++s) {
        const int other = 1 - s;
        now.hp[s] = b.hp[s];
        now.damage[s] = b.gap == 0 ? b.nap_now[other] : b.lap_now[other];
    }
    now.gap = b.gap;
    now.finishing = b.Tmr_finish.enabled();
    now.step = game.story().step;
    now.rush[0] = b.rush[0];
    now.rush[1] = b.rush[1];
    now.offering_retry = b.Pnl_cmd.showing();
    now.paused = driver_.app().paused();
    return now;
}

void Session::check_bout(const bout::BoutScreen& b) {
    if (b.pos[0] < 0 || b.pos[0] > 6 || b.pos[1] < 0 || b.pos[1] > 6 || b.gap < 0 || b.gap > 1) {
        fail(Invariant::ring_line,
             "pos " + std::to_string(b.pos[0]) + ", " + std::to_string(b.pos[1]) + " and gap " +
                 std::to_string(b.gap) + ": pos must lie within 0..6, " + "gap within 0..1");
    }

    if (before_.in_bout) {
        for (int s = 0; s < 2; ++s) {
            const std::int32_t was = before_.hp[s], is = b.hp[s];
            const std::string who = "hp[" + std::to_string(s) + "]";
            if (is > was) {
                fail(Invariant::hp_by_damage,
                     who + " rose from " + std::to_string(was) + " to " + std::to_string(is));
            } else if (is < was && was - is != before_.damage[s]) {
                const char* power = before_.gap == 0 ? "nap_now" : "lap_now";
                fail(Invariant::hp_by_damage,
                     who + " fell from " + std::to_string(was) + " to " + std::to_string(is) +
                         ", by " + std::to_string(was - is) + "; a punch landing at gap " +
                         std::to_string(before_.gap) + " takes " + power + "[" +
                         std::to_string(1 - s) + "] = " + std::to_string(before_.damage[s]));
            }
        }
    }

    check_rush_intervals(b);

    const ui::ProgressBar* gauges[2] = {&b.Pgb_hp_0, &b.Pgb_hp_1};
    for (int s = 0; s < 2; ++s) {
        const int want = gauge_of(b.hp[s], b.hp_max[s]);
        if (gauges[s]->position() != want) {
            fail(Invariant::gauges,
                 gauges[s]->name() + " reads " + std::to_string(gauges[s]->position()) + " at hp " +
                     std::to_string(b.hp[s]) + " of " + std::to_string(b.hp_max[s]) + ", not " +
                     std::to_string(want));
        }
    }
}

void Session::check_rush_intervals(const bout::BoutScreen& b) {
    const std::int32_t g0 = b.itv_guard_0, g1 = b.itv_guard_1;
    const std::int64_t p_on = b.Tmr_target_1_on.interval(), p_off = b.Tmr_tgt_1_off.interval();
    const std::int64_t c_on = b.Tmr_target_0_on.interval(), c_off = b.Tmr_tgt_0_off.interval();
    const std::int64_t clr = b.Tmr_clr.interval(), cls = b.Tmr_cls.interval();
    const bool p_normal = p_on == 3000 && p_off == g1;
    const bool p_rush = p_on == 800 && p_off == g1 - g1 / 4;
    const bool c_normal = c_on == 3000 && c_off == g0;
    const bool c_rush = c_on == 1200 && c_off == g0 - g0 / 4;
    // Tmr_clr and Tmr_cls serve both sides: they follow the side that rushes, if any.
    const int shared = p_rush ? 400 : c_rush ? 600 : 1500;
    const bool ok = (p_normal || p_rush) && (c_normal || c_rush) && !(p_rush && c_rush) &&
                    clr == shared && cls == shared;
    if (ok) return;
    auto n = [](std::int64_t v) { return std::to_string(v); };
    fail(Invariant::rush_intervals,
         "player: Tmr_target_1_on " + n(p_on) + ", Tmr_tgt_1_off " + n(p_off) + " (itv_guard_1 " +
             n(g1) + "); CP: Tmr_target_0_on " + n(c_on) + ", Tmr_tgt_0_off " + n(c_off) +
             " (itv_guard_0 " + n(g0) + "); Tmr_clr " + n(clr) + ", Tmr_cls " + n(cls) + "; rush " +
             n(b.rush[0]) + ", " + n(b.rush[1]));
}

void Session::count(const Snapshot& now) {
    const bout::BoutScreen& b = driver_.game().bout();
    if (now.in_bout && !before_.in_bout) ++stats_.bouts;
    if (now.finishing && !before_.finishing) ++(b.atk == 0 ? stats_.player_wins : stats_.cp_wins);
    if (now.step == 7 && before_.step != 7) ++stats_.endings;
    for (int s = 0; s < 2; ++s) {
        if (now.rush[s] > 0 && before_.rush[s] == 0) ++stats_.rushes[s];
    }
    if (now.offering_retry && !before_.offering_retry) ++stats_.lost_stories;
    if (now.paused && !before_.paused) ++stats_.pauses;
}

void Session::watch_mark(std::string_view name) {
    ui::Control* c = bout_->find_control(std::string(name));
    if (!c || std::find(marks_.begin(), marks_.end(), c) != marks_.end()) return;
    marks_.push_back(c);
    if (c->on_mouse_down) {
        auto inner = std::move(c->on_mouse_down);
        c->on_mouse_down = [this, c, inner = std::move(inner)](ui::MouseButton b) {
            events_.push_back({c, b, true});
            inner(b);
        };
    }
    if (c->on_click) {
        auto inner = std::move(c->on_click);
        c->on_click = [this, c, inner = std::move(inner)] {
            events_.push_back({c, ui::MouseButton::left, false});
            inner();
        };
    }
}

const ui::Control* Session::first_mark_up(const app::BoutAction& a) const {
    for (std::string_view name : a.marks) {
        for (const ui::Control* m : marks_) {
            if (m->name() == name && m->showing() && m->enabled()) return m;
        }
    }
    return nullptr;
}

// The mark a line should click, worked out before it runs: a mouse click on a mark that is up,
// with the buttons swapped for the left hand; a key or pad button bound to an action whose mark
// is up. Nothing while the game is paused or the help is shown.
std::optional<MarkClick> Session::expected_click(const std::string& line) {
    ui::Application& app = driver_.app();
    const app::Shell& shell = driver_.shell();
    if (app.ended() || app.paused() || shell.help_shown()) return std::nullopt;
    const app::Settings& settings = shell.settings();
    if (starts(line, "click Form1.")) {
        const auto end = line.find(' ', 12);
        const std::string name = line.substr(12, end == std::string::npos ? end : end - 12);
        for (const ui::Control* m : marks_) {
            if (m->name() != name) continue;
            if (!m->showing() || !m->enabled()) return std::nullopt;
            const bool right = end != std::string::npos && line.compare(end + 1, 5, "right") == 0;
            return MarkClick{m, right != settings.flag("swap_buttons") ? ui::MouseButton::right
                                                                       : ui::MouseButton::left};
        }
        return std::nullopt;
    }
    const bool key = starts(line, "key ");
    if (!key && !starts(line, "pad ")) return std::nullopt;
    const std::string input = line.substr(4);
    std::string name = input;
    if (key) {
        const auto k = ui::parse_key(input);
        if (!k || k->ctrl || k->alt || k->repeat) return std::nullopt;
        name = k->name;
    } else if (input == "start" || input == "back") {
        return std::nullopt;
    }
    for (const app::BoutAction& a : app::bout_actions()) {
        const std::string setting = std::string(key ? "keys." : "pad.") + std::string(a.name);
        if (settings.word(setting) != name) continue;
        if (const ui::Control* m = first_mark_up(a)) return MarkClick{m, a.button};
    }
    return std::nullopt;
}

void Session::check_marks(const std::optional<MarkClick>& want, const std::string& line) {
    if (failure_ || (!want && events_.empty())) return;
    std::vector<MarkEvent> expected;
    if (want) {
        if (want->mark->on_mouse_down) expected.push_back({want->mark, want->button, true});
        if (want->button == ui::MouseButton::left && want->mark->on_click) {
            expected.push_back({want->mark, ui::MouseButton::left, false});
        }
    }
    if (events_ == expected) {
        if (!starts(line, "click ")) ++stats_.key_actions;
        return;
    }
    auto text = [](const std::vector<MarkEvent>& events) {
        std::string t;
        for (const MarkEvent& e : events) {
            t += (t.empty() ? "" : ", ") + e.mark->name() +
                 (e.down ? std::string(" down ") + button_text(e.button) : " click");
        }
        return t.empty() ? std::string("nothing") : t;
    };
    fail(Invariant::input_to_marks,
         "\"" + line + "\" ran " + text(events_) + " on the bout's marks, not " + text(expected),
         "after the action, at " + std::to_string(driver_.app().clock().now()) + " ms" +
             (driver_.app().paused() ? ", paused" : ""));
}

Still Session::still() {
    const app::Game& game = driver_.game();
    const bout::BoutScreen& b = game.bout();
    Still s;
    auto& v = s.values;
    v.reserve(16 + 2 * timers_.size());
    v.push_back({"the game's time", nullptr, driver_.app().clock().now()});
    std::int64_t visible = 0, marks = 0;
    const auto& forms = driver_.app().forms();
    for (std::size_t i = 0; i < forms.size(); ++i)
        visible |= std::int64_t{forms[i]->visible()} << i;
    for (std::size_t i = 0; i < marks_.size(); ++i)
        marks |= std::int64_t{marks_[i]->showing()} << i;
    v.push_back({"the screens visible", nullptr, visible});
    v.push_back({"the marks showing", nullptr, marks});
    const auto shown = driver_.app().visible_forms();
    const ui::Control* focus = shown.empty() ? nullptr : shown.front()->focus();
    v.push_back(
        {"the focus", nullptr, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(focus))});
    v.push_back({"hp[0]", nullptr, b.hp[0]});
    v.push_back({"hp[1]", nullptr, b.hp[1]});
    v.push_back({"pos[0]", nullptr, b.pos[0]});
    v.push_back({"pos[1]", nullptr, b.pos[1]});
    v.push_back({"gap", nullptr, b.gap});
    v.push_back({"rush[0]", nullptr, b.rush[0]});
    v.push_back({"rush[1]", nullptr, b.rush[1]});
    v.push_back({"fin_cnt", nullptr, b.fin_cnt});
    v.push_back({"Form5.step", nullptr, game.story().step});
    v.push_back({"Form3.level", nullptr, game.title().level});
    v.push_back({"Form4.pnt", nullptr, game.edit().pnt});
    for (const ui::Timer* t : timers_) {
        v.push_back({"enabled", t, t->enabled()});
        v.push_back({"due", t, t->due_time()});
    }
    return s;
}

// The state the pause found is held against every later check until the resume, the resume's
// own included: what was left of each timer is left after it.
void Session::check_paused_still() {
    const bool paused = driver_.app().paused();
    if (!paused_at_) {
        if (paused) paused_at_ = still();
        return;
    }
    const Still now = still();
    const auto& was = paused_at_->values;
    for (std::size_t i = 0; i < was.size() && i < now.values.size(); ++i) {
        if (was[i].value == now.values[i].value) continue;
        std::string what = was[i].what;
        if (const ui::Timer* t = was[i].timer) {
            for (const ui::Form* f : driver_.app().forms()) {
                if (f->find_timer(t->name()) == t) what = f->name() + "." + t->name() + " " + what;
            }
        }
        fail(Invariant::paused_still, what + " went from " + std::to_string(was[i].value) + " to " +
                                          std::to_string(now.values[i].value) +
                                          (paused ? " while paused" : " across the pause"));
        break;
    }
    if (!paused) paused_at_.reset();
}

// Whenever the settings changed: each is valid for its row, and the key and button bindings
// are each the only one of their kind. What the shell should apply is read from them then.
void Session::check_settings() {
    const app::Settings& settings = driver_.shell().settings();
    if (settings_ && settings == *settings_) return;
    settings_ = settings;
    applies_.mix = {static_cast<int>(settings.integer("music_volume")),
                    static_cast<int>(settings.integer("effects_volume")), settings.flag("muted")};
    applies_.zoom = settings.integer("zoom");
    applies_.fullscreen = settings.flag("fullscreen");
    applies_.smooth = settings.word("fit") == "smooth";
    applies_.assist = settings.decimal("assist");
    applies_.language = settings.word("language");
    if (applies_.language.empty()) applies_.language = "ja";
    const auto& rows = app::setting_rows();
    for (const app::SettingRow& row : rows) {
        const app::SettingValue& v = settings.get(row.name);
        if (auto why = app::check_setting(row, v)) {
            return fail(Invariant::settings_valid,
                        std::string(row.name) + " is " + app::setting_text(v) + ", which " + *why);
        }
        if (row.kind != app::SettingKind::key && row.kind != app::SettingKind::button) continue;
        for (const app::SettingRow& other : rows) {
            if (&other == &row) break;
            if (other.kind == row.kind && settings.get(other.name) == v) {
                return fail(Invariant::settings_valid, std::string(other.name) + " and " +
                                                           std::string(row.name) + " are both " +
                                                           app::setting_text(v));
            }
        }
    }
}

// Cheap enough for every action: the settings were read as they changed, and the texts are
// made only for a failure.
void Session::check_shell_applied() {
    const app::Shell& shell = driver_.shell();
    const Applies& want = applies_;
    const bool paused = driver_.app().paused();
    if (audio_) {
        const ui::Mix& mix = audio_->mix();
        auto text = [](const ui::Mix& m) {
            return "music " + std::to_string(m.music_volume) + ", effects " +
                   std::to_string(m.effects_volume) + (m.muted ? ", muted" : "");
        };
        if (mix != want.mix) {
            fail(Invariant::shell_applied,
                 "the sound plays at " + text(mix) + "; the settings say " + text(want.mix));
        }
        if (audio_->paused() != paused) {
            fail(Invariant::shell_applied,
                 std::string("the sound is ") + (audio_->paused() ? "paused" : "playing") +
                     " while the game " + (paused ? "is paused" : "goes on"));
        }
    }
    const app::HeadlessDisplay& display = driver_.display();
    const int shown = shell.zoom();
    if (display.zoom != shown || shown < 1 || shown > zoom_high_ ||
        (want.zoom > 0 && shown > want.zoom)) {
        fail(Invariant::shell_applied, "the display is at zoom " + std::to_string(display.zoom) +
                                           ", the shell says " + std::to_string(shown) +
                                           ", the settings " + std::to_string(want.zoom));
    }
    if (display.fullscreen != want.fullscreen ||
        (want.fullscreen && display.smooth != want.smooth)) {
        fail(Invariant::shell_applied,
             std::string("the display is ") + (display.fullscreen ? "" : "not ") + "fullscreen" +
                 (display.smooth ? ", smooth" : "") + "; the settings say " +
                 (want.fullscreen ? "" : "not ") + "fullscreen" + (want.smooth ? ", smooth" : ""));
    }
    for (const ui::Timer* t : assist_timers_) {
        if (t->scale() != want.assist) {
            fail(Invariant::shell_applied, t->name() + " is stretched ×" +
                                               std::to_string(t->scale()) + ", the assist is ×" +
                                               std::to_string(want.assist));
        }
    }
    if (!assist_label_) assist_label_ = bout_->find_control("Lbl_assist");
    const bool label = assist_label_ && assist_label_->visible();
    if (label != (want.assist != 1.0)) {
        fail(Invariant::shell_applied, std::string("Lbl_assist is ") +
                                           (label ? "shown" : "not shown") + " at assist ×" +
                                           std::to_string(want.assist));
    }
    if (app::language() != want.language) {
        fail(Invariant::shell_applied,
             "the game speaks " + app::language() + ", the settings say " + want.language);
    }
    if (!paused || !shell.menu_shown()) return;
    const app::Menu& menu = shell.menu();
    const app::SettingRow* row = app::find_setting(menu.focused());
    const app::Settings& s = shell.settings();
    if (menu.page() == app::Menu::Page::options && row &&
        menu.value() != app::setting_text(s.get(row->name))) {
        fail(Invariant::shell_applied, "the menu shows " + menu.focused() + " = " + menu.value() +
                                           ", the settings hold " +
                                           app::setting_text(s.get(row->name)));
    }
    if (menu.waiting() &&
        (!row || (row->kind != app::SettingKind::key && row->kind != app::SettingKind::button))) {
        fail(Invariant::shell_applied,
             "the menu waits for a key or button with " + menu.focused() + " focused");
    }
}

// Picks the next action from what the visible screen offers, with the monkey's own generator.
class Chooser {
public:
    explicit Chooser(std::uint64_t seed) : rng_(seed) {}
    std::string next(drive::Driver& d);

private:
    std::uint64_t below(std::uint64_t n) { return ((rng_() >> 32) * n) >> 32; }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    template <class T>
    T& pick(const std::vector<T*>& v) {
        return *v[below(v.size())];
    }
    // Any one of an array's or a table's values.
    template <class C>
    const auto& pick(const C& c) {
        return *(std::begin(c) + static_cast<std::ptrdiff_t>(below(std::size(c))));
    }
    std::string wait(drive::Driver& d);
    std::string click_mark(drive::Driver& d, const ui::Form& f, const ui::Control& mark);
    std::string place(const ui::Form& f);
    std::string shell_input(drive::Driver& d);
    std::string in_help(drive::Driver& d, const ui::Form* f);
    std::string in_menu(drive::Driver& d);
    std::string bound(drive::Driver& d, const app::BoutAction& a);

    std::mt19937_64 rng_;
    // What the screen offers, kept from action to action so that no action allocates them.
    struct Offers {
        std::vector<const ui::Control*> marks, buttons, arrows, any;
    } lists_;
};

std::string Chooser::next(drive::Driver& d) {
    const auto shown = d.app().visible_forms();
    if (d.shell().help_shown()) return in_help(d, shown.empty() ? nullptr : shown.front());
    if (d.shell().menu_shown()) return in_menu(d);
    if (shown.empty()) return wait(d);
    const ui::Form& f = *shown.front();

    // Marks are the bout's clickable labels; buttons anything else that handles a click.
    auto& [marks, buttons, arrows, any] = lists_;
    for (auto* list : {&marks, &buttons, &arrows, &any}) list->clear();
    for (const auto& c : f.controls()) {
        if (!c->showing() || !c->enabled()) continue;
        any.push_back(c.get());
        const bool handles = c->on_click || c->on_mouse_down;
        if (c->kind() == ui::ControlKind::up_down || c->kind() == ui::ControlKind::spin_edit) {
            arrows.push_back(c.get());
        } else if (handles && c->kind() == ui::ControlKind::label) {
            marks.push_back(c.get());
        } else if (handles) {
            buttons.push_back(c.get());
        }
    }

    // Mostly answer a mark, so bouts are fought and decided, on both sides.
    if (!marks.empty() && chance(55)) return click_mark(d, f, pick(marks));
    if (below(5000) == 0) return "close " + f.name();
    if (chance(5)) return shell_input(d);
    const auto r = below(1000);
    if (r < 450) return wait(d);
    if (r < 700 && !buttons.empty()) return "click " + path_of(f, pick(buttons));
    if (r < 780 && !arrows.empty()) {
        return "arrow " + path_of(f, pick(arrows)) + (chance(50) ? " up" : " down");
    }
    if (r < 860 && !any.empty()) {
        return "click " + path_of(f, pick(any)) + (chance(70) ? " left" : " right");
    }
    if (r < 930) return std::string("key ") + kKeys[below(std::size(kKeys))];
    if (r < 945) return place(f);
    if (r < 955) {
        // The music reaches the end of its file.
        for (const char* name : {"Mpr_bgm", "Mpr_bgm_B"}) {
            const ui::MediaPlayer* p = f.find_player(name);
            if (p && p->playing()) return "end " + f.name() + "." + name;
        }
    }
    return wait(d);
}

std::string Chooser::wait(drive::Driver& d) {
    const std::int64_t now = d.app().clock().now();
    const std::int64_t due = d.app().timers().next_due();
    const auto r = below(100);
    std::int64_t ms = 0;
    if (due > now && r < 35) {
        ms = due - now;  // the next tick, and then an action in its very millisecond
    } else if (due > now + 1 && r < 45) {
        ms = due - now - 1;  // an action in the millisecond before it
    } else if (r < 80) {
        ms = 1 + static_cast<std::int64_t>(below(1000));
    } else {
        ms = 1 + static_cast<std::int64_t>(below(4000));
    }
    return "wait " + std::to_string(ms);
}

std::string Chooser::click_mark(drive::Driver& d, const ui::Form& f, const ui::Control& mark) {
    bool right = false;
    if (mark.name() == "Lbl_tgt_1") {
        // The blue target asks for a button by its caption; the wrong one now and then.
        const std::string& c = mark.caption();
        right = c == "◇" || c == "◆" || (c == "☆" && chance(50));
        if (chance(15)) right = !right;
    } else {
        right = chance(10);
    }
    // Now and then the same answer from the keyboard or the pad, by the action that clicks it.
    if (chance(25)) {
        const ui::MouseButton b = right ? ui::MouseButton::right : ui::MouseButton::left;
        for (const app::BoutAction& a : app::bout_actions()) {
            if (a.button != b) continue;
            for (std::string_view m : a.marks) {
                if (m == mark.name()) return bound(d, a);
            }
        }
    }
    // A left-handed player presses the other button for the same answer.
    if (d.shell().settings().flag("swap_buttons")) right = !right;
    return "click " + path_of(f, mark) + (right ? " right" : " left");
}

// The action's key or pad button as the settings bind it.
std::string Chooser::bound(drive::Driver& d, const app::BoutAction& a) {
    const bool pad = chance(40);
    const std::string setting = std::string(pad ? "pad." : "keys.") + std::string(a.name);
    return (pad ? "pad " : "key ") + d.shell().settings().word(setting);
}

// The shell's own input while the game runs: a pause, a sound or display key, a bound key or
// button whether or not its mark is up, any pad button.
std::string Chooser::shell_input(drive::Driver& d) {
    const auto r = below(100);
    if (r < 30) return pick(kPauseLines);
    if (r < 60) return std::string("key ") + pick(kShellKeys);
    if (r < 85) return bound(d, pick(app::bout_actions()));
    return "pad " + std::string(pick(app::pad_button_names()));
}

// Any key, button or click closes the help; waits find the game standing still under it.
std::string Chooser::in_help(drive::Driver& d, const ui::Form* f) {
    const auto r = below(100);
    if (r < 40) return wait(d);
    // The window left under the help: the pause must outlast the help.
    if (r < 45) return "focus out";
    if (r < 70) return std::string("key ") + (chance(50) ? pick(kKeys) : pick(kBindKeys));
    if (r < 85 || !f) return std::string("pad ") + pick(kMenuPads);
    if (chance(50)) return "click menu.resume";
    std::vector<const ui::Control*> any;
    for (const auto& c : f->controls()) {
        if (c->showing()) any.push_back(c.get());
    }
    return any.empty() ? wait(d) : "click " + path_of(*f, pick(any));
}

// The pause menu: mostly its own keys, buttons and clicks, now and then a resume, a wait, a
// hotkey or a game key (which must do nothing). Quitting is rare, so games go on.
std::string Chooser::in_menu(drive::Driver& d) {
    const app::Menu& menu = d.shell().menu();
    if (menu.waiting()) {
        const auto r = below(100);
        if (r < 60) return std::string("key ") + pick(kBindKeys);
        if (r < 90) return "pad " + std::string(pick(app::pad_button_names()));
        return "click menu." + menu.focused();
    }
    const bool on_quit = menu.focused() == "quit" && !chance(3);
    const auto r = below(100);
    if (r < 20) return wait(d);
    if (r < 32) return chance(50) ? "key p" : chance(50) ? "key pause" : "pad start";
    if (r < 40) {
        if (chance(50)) return std::string("key ") + pick(kShellKeys);
        return bound(d, pick(app::bout_actions()));
    }
    if (r < 65) {
        const auto items = menu.items();
        std::string item = items[below(items.size())];
        if (item == "quit" && !chance(3)) item = items.front();
        if (chance(15)) return "wheel menu." + item + (chance(50) ? " up" : " down");
        return "click menu." + item + (chance(75) ? " left" : " right");
    }
    if (r < 88) {
        const std::string key = pick(kMenuKeys);
        if (on_quit && (key == "enter" || key == "space")) return "key up";
        return "key " + key;
    }
    const std::string button = pick(kMenuPads);
    if (on_quit && button == "a") return "pad dpup";
    return "pad " + button;
}

std::string Chooser::place(const ui::Form& f) {
    auto n = [](std::uint64_t v, int shift) { return std::to_string(static_cast<int>(v) - shift); };
    const bool designed = chance(30);
    return "place " + f.name() + " " + n(below(1400), 200) + " " + n(below(1100), 200) + " " +
           (designed ? "640 480" : n(below(1601), 0) + " " + n(below(1201), 0));
}

std::string report_of(const Failure& f, std::uint64_t seed, std::uint64_t action,
                      std::uint64_t game, std::uint64_t game_seed, std::uint64_t game_action,
                      const std::deque<std::string>& recent) {
    std::ostringstream r;
    r << "invariant " << static_cast<int>(f.invariant) << " failed (" << invariant_text(f.invariant)
      << "): " << f.what << "\n"
      << "  seed " << seed << ", action " << action << "; game " << game << " (driver seed "
      << game_seed << "), its action " << game_action;
    if (!f.where.empty()) r << ", " << f.where;
    r << "\nthe last actions:\n";
    for (const std::string& line : recent) r << "  " << line << "\n";
    return r.str();
}

bool is_wait(const std::string& line) {
    return line.rfind("wait ", 0) == 0;
}

void merge_waits(std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (is_wait(line) && !out.empty() && is_wait(out.back())) {
            const long long sum = std::stoll(out.back().substr(5)) + std::stoll(line.substr(5));
            out.back() = "wait " + std::to_string(sum);
        } else {
            out.push_back(line);
        }
    }
    lines = std::move(out);
}

}  // namespace

const char* invariant_text(Invariant inv) {
    switch (inv) {
        case Invariant::none:
            return "none";
        case Invariant::one_screen:
            return "exactly one screen visible";
        case Invariant::ring_line:
            return "pos within 0..6 and gap within 0..1";
        case Invariant::hp_by_damage:
            return "hp falls only by a landed punch's damage";
        case Invariant::rush_counter:
            return "rush within 0..6";
        case Invariant::rush_intervals:
            return "rush intervals all normal or all rush";
        case Invariant::gauges:
            return "gauges follow the hit points";
        case Invariant::no_mark_after_ko:
            return "no mark while Tmr_finish runs";
        case Invariant::edit_points:
            return "own_sts and pnt make 40";
        case Invariant::level_on_title:
            return "the title comes up at level 1";
        case Invariant::error_report:
            return "no handler raises an error";
        case Invariant::refused:
            return "the driver takes every action the monkey picks";
        case Invariant::paused_still:
            return "the game stands still while paused";
        case Invariant::settings_valid:
            return "every setting valid and every binding its own";
        case Invariant::shell_applied:
            return "the shell applies what its settings say";
        case Invariant::input_to_marks:
            return "a mark takes exactly the click its input makes";
    }
    return "?";
}

app::Pictures monkey_pictures(bool* real) {
    app::PicturesLoad loaded = app::load_pictures(platform::load_png);
    if (real) *real = loaded.ok;
    if (loaded.ok) return std::move(loaded.pictures);
    return drive::test_drawings();
}

MonkeyResult run_monkey(const app::Pictures& pictures, const MonkeyOptions& options) {
    MonkeyResult result;
    Chooser chooser(mix(options.seed));
    std::deque<std::string> recent;
    auto note = [&recent](std::string line) {
        recent.push_back(std::move(line));
        if (recent.size() > kRecentActions) recent.pop_front();
    };
    for (std::uint64_t game = 1; result.actions < options.actions; ++game) {
        const std::uint64_t seed = game_seed_of(options.seed, game);
        Session session(pictures, seed, false);
        std::vector<std::string> script;
        note("# game " + std::to_string(game) + ": brellon-drive --seed " + std::to_string(seed));
        auto failed = [&] {
            const Failure& f = *session.failure();
            result.ok = false;
            result.invariant = f.invariant;
            result.report =
                report_of(f, options.seed, result.actions, game, seed, script.size(), recent);
            result.game_seed = seed;
            result.script = std::move(script);
        };
        if (session.failure()) failed();
        while (result.ok && result.actions < options.actions && !session.ended()) {
            std::string line = chooser.next(session.driver());
            ++result.actions;
            note(std::to_string(result.actions) + "  " + line);
            script.push_back(std::move(line));
            if (!session.act(script.back(), options.after_action)) failed();
            if (result.actions % 512 == 0) session.drop_sounds();
        }
        const MonkeyStats& s = session.stats();
        ++result.stats.games;
        result.stats.bouts += s.bouts;
        result.stats.player_wins += s.player_wins;
        result.stats.cp_wins += s.cp_wins;
        result.stats.endings += s.endings;
        result.stats.rushes[0] += s.rushes[0];
        result.stats.rushes[1] += s.rushes[1];
        result.stats.lost_stories += s.lost_stories;
        result.stats.pauses += s.pauses;
        result.stats.key_actions += s.key_actions;
        if (!result.ok) break;
    }
    return result;
}

MonkeyResult run_monkey(std::uint64_t seed, std::uint64_t actions) {
    MonkeyOptions options;
    options.seed = seed;
    options.actions = actions;
    return run_monkey(monkey_pictures(), options);
}

Invariant replay(const app::Pictures& pictures, std::uint64_t game_seed,
                 const std::vector<std::string>& lines, const Hook& after_action,
                 std::size_t* failed_at) {
    Session session(pictures, game_seed, true);
    for (std::size_t i = 0; i < lines.size() && !session.failure() && !session.ended(); ++i) {
        if (failed_at) *failed_at = i;
        session.act(lines[i], after_action);
    }
    return session.failure() ? session.failure()->invariant : Invariant::none;
}

std::vector<std::string> shrink(const app::Pictures& pictures, std::uint64_t game_seed,
                                std::vector<std::string> lines, Invariant inv,
                                std::chrono::milliseconds budget, const Hook& after_action) {
    const bool limited = budget != std::chrono::milliseconds::max();
    const auto deadline = std::chrono::steady_clock::now() + (limited ? budget : budget.zero());
    auto in_time = [&] { return !limited || std::chrono::steady_clock::now() < deadline; };
    // Keeps a candidate that still fails the same way, cut after its failing line.
    auto still_fails = [&](std::vector<std::string>& v) {
        std::size_t at = 0;
        if (replay(pictures, game_seed, v, after_action, &at) != inv) return false;
        v.resize(at + 1);
        return true;
    };
    merge_waits(lines);
    if (!still_fails(lines)) return lines;
    for (bool shorter = true; shorter && in_time();) {
        shorter = false;
        for (std::size_t chunk = std::max<std::size_t>(lines.size() / 2, 1); in_time();
             chunk /= 2) {
            for (std::size_t i = 0; i < lines.size() && in_time();) {
                std::vector<std::string> v(lines.begin(),
                                           lines.begin() + static_cast<std::ptrdiff_t>(i));
                const std::size_t end = std::min(i + chunk, lines.size());
                v.insert(v.end(), lines.begin() + static_cast<std::ptrdiff_t>(end), lines.end());
                merge_waits(v);
                if (!v.empty() && still_fails(v)) {
                    lines = std::move(v);
                    shorter = true;
                } else {
                    i += chunk;
                }
            }
            if (chunk == 1) break;
        }
    }
    return lines;
}

}  // namespace monkey
