/*
 * Plays the game from text commands: command() splits a line into words, picks the row of
 * commands_ whose name and argument count fit, and calls its member. Each handler resolves
 * FORM.NAME paths through parse_path and the lookups, acts on the Application or the Shell, and
 * writes one answer line or one error line to out_. The Reader tables map property names to
 * functions that turn a value into text, so get is a chain of table lookups: app, menu, form, then
 * timer, player, control and kind-specific values. An error sets had_error_ but does not stop
 * later lines; once the application has ended, every further command line is refused.
 */
#include "driver.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "app/actions.h"
#include "app/game.h"
#include "app/text.h"
#include "platform/platform.h"
#include "ui/form.h"

namespace drive {

namespace {

// Upper bound for commands that take any number of words after their name, as set and rng do.
constexpr std::size_t any = std::numeric_limits<std::size_t>::max();

// Splits on runs of whitespace, so leading, trailing and repeated spaces give no empty words: "
// wait   5 " becomes {"wait", "5"}.
std::vector<std::string> split_words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Accepts only a string that is wholly a decimal integer: "12" and "-3" pass, while "12ms", "",
// "+5" and " 5" fail, as does a value outside long long.
bool to_int(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Keeps the low 24 bits and prints them as '#' and six uppercase hex digits, so 0x1234AB gives
// "#1234AB"; eight chars hold '#', six digits and the terminator.
std::string hex_colour(ui::Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c & 0xFFFFFF));
    return buf;
}

std::string bool_text(bool b) {
    return b ? "1" : "0";
}

// What `get` reads: a property's name and how to read it as the answer's text.
template <class T>
struct Reader {
    const char* name;
    std::string (*read)(T&);
};

// Linear search in which the first row with the name wins; nullptr lets the caller try another
// table or report an error.
template <class T, std::size_t N>
const Reader<T>* find_reader(const Reader<T> (&rows)[N], const std::string& name) {
    for (const auto& r : rows) {
        if (name == r.name) return &r;
    }
    return nullptr;
}

// `get Form3.caption`
const Reader<const ui::Form> form_readers[] = {
    {"caption", [](const ui::Form& f) { return f.caption(); }},
    {"visible", [](const ui::Form& f) { return bool_text(f.visible()); }},
    {"left", [](const ui::Form& f) { return std::to_string(f.left()); }},
    {"top", [](const ui::Form& f) { return std::to_string(f.top()); }},
    {"width", [](const ui::Form& f) { return std::to_string(f.client_width()); }},
    {"height", [](const ui::Form& f) { return std::to_string(f.client_height()); }},
    {"focus", [](const ui::Form& f) { return f.focus() ? f.focus()->name() : std::string(); }},
};

// `get Form1.Tmr_target_1_on.enabled`
const Reader<const ui::Timer> timer_readers[] = {
    {"enabled", [](const ui::Timer& t) { return bool_text(t.enabled()); }},
    {"interval", [](const ui::Timer& t) { return std::to_string(t.interval()); }},
};

// `get Form1.Mpr_bgm.playing`
const Reader<const ui::MediaPlayer> player_readers[] = {
    {"notify", [](const ui::MediaPlayer& p) { return bool_text(p.notify()); }},
    {"playing", [](const ui::MediaPlayer& p) { return bool_text(p.playing()); }},
};

// `get Form1.Lbl_tgt_1.caption`: what every control has.
const Reader<const ui::Control> control_readers[] = {
    // What the player reads: in Japanese the caption as the game set it.
    {"caption", [](const ui::Control& c) { return app::shown(c); }},
    {"visible", [](const ui::Control& c) { return bool_text(c.visible()); }},
    {"showing", [](const ui::Control& c) { return bool_text(c.showing()); }},
    {"enabled", [](const ui::Control& c) { return bool_text(c.enabled()); }},
    {"left", [](const ui::Control& c) { return std::to_string(c.left()); }},
    {"top", [](const ui::Control& c) { return std::to_string(c.top()); }},
    {"width", [](const ui::Control& c) { return std::to_string(c.width()); }},
    {"height", [](const ui::Control& c) { return std::to_string(c.height()); }},
    {"tag", [](const ui::Control& c) { return std::to_string(c.tag); }},
    {"color", [](const ui::Control& c) { return hex_colour(c.color()); }},
    {"fontcolor", [](const ui::Control& c) { return hex_colour(c.font().color); }},
};

// What only some kinds of control have: nothing for the others.
std::optional<std::string> kind_value(const ui::Control& c, const std::string& prop) {
    // "position" is shared by up-downs and progress bars, "value" belongs only to spin edits and
    // "down" only to speed buttons; a known name on the wrong kind of control falls through to
    // nullopt.
    if (prop == "position") {
        if (auto* ud = dynamic_cast<const ui::UpDown*>(&c)) return std::to_string(ud->position());
        if (auto* pb = dynamic_cast<const ui::ProgressBar*>(&c)) {
            return std::to_string(pb->position());
        }
    }
    if (auto* se = dynamic_cast<const ui::SpinEdit*>(&c); se && prop == "value") {
        return std::to_string(se->value());
    }
    if (auto* sb = dynamic_cast<const ui::SpeedButton*>(&c); sb && prop == "down") {
        return bool_text(sb->down());
    }
    return std::nullopt;
}

// `get app.NAME`: values of the run as a whole rather than of one form. Until a name is listed
// here, "app" is read as a form's name like any other.
std::string setting_answer(Driver& d, const char* name) {
    // Boolean settings answer "1" or "0" like the other flags; every other kind of value is
    // formatted by app::setting_text.
    const app::SettingValue& v = d.shell().settings().get(name);
    if (const auto* b = std::get_if<bool>(&v)) return bool_text(*b);
    return app::setting_text(v);
}

// `get menu.NAME`: the pause menu as the player sees it.
const std::vector<Reader<Driver>> menu_readers = {
    {"open", [](Driver& d) { return std::string(bool_text(d.shell().menu_shown())); }},
    {"item", [](Driver& d) { return d.shell().menu().focused(); }},
    {"value", [](Driver& d) { return d.shell().menu().value(); }},
    {"message", [](Driver& d) { return d.shell().menu().message(); }},
};

// "paused", "help", "zoom" and "fullscreen" come from the live state of the application and shell,
// and "language" from app::language(); the other names are read from the settings.
const std::vector<Reader<Driver>> app_readers = {
    {"paused", [](Driver& d) { return std::string(bool_text(d.app().paused())); }},
    {"muted", [](Driver& d) { return setting_answer(d, "muted"); }},
    {"music_volume", [](Driver& d) { return setting_answer(d, "music_volume"); }},
    {"effects_volume", [](Driver& d) { return setting_answer(d, "effects_volume"); }},
    {"help", [](Driver& d) { return std::string(bool_text(d.shell().help_shown())); }},
    {"assist", [](Driver& d) { return setting_answer(d, "assist"); }},
    {"swap_buttons", [](Driver& d) { return setting_answer(d, "swap_buttons"); }},
    {"zoom", [](Driver& d) { return std::to_string(d.shell().zoom()); }},
    {"fullscreen", [](Driver& d) { return std::string(bool_text(d.shell().fullscreen())); }},
    {"fit", [](Driver& d) { return d.shell().settings().word("fit"); }},
    {"language", [](Driver&) { return app::language(); }},
};

}  // namespace

// min_args and max_args count the words after the name, so "click Form1.Btn left" has 2 and fits 1
// to 2. command() keeps the last row that fits, and since each name is listed once, at most one
// row can fit.
const Driver::Command Driver::commands_[] = {
    {"wait", "MS", 1, 1, &Driver::wait},
    {"click", "FORM.CONTROL [left|right]", 1, 2, &Driver::click},
    {"arrow", "FORM.CONTROL up|down", 2, 2, &Driver::arrow},
    {"wheel", "menu.ITEM up|down", 2, 2, &Driver::wheel},
    {"get", "FORM.NAME[INDEXES] | FORM.OBJECT.PROPERTY", 1, 1, &Driver::get},
    {"set", "FORM.NAME[INDEXES] VALUE...", 2, any, &Driver::set},
    {"pixel", "FORM.PICTURE X Y | FORM.IMAGELIST[CELL] X Y", 3, 3, &Driver::pixel},
    {"rng", "N...", 1, any, &Driver::rng},
    {"end", "[FORM.]PLAYER", 1, 1, &Driver::end},
    {"sounds", "", 0, 0, &Driver::sounds},
    {"key", "[ctrl+|alt+|shift+]KEY", 1, 1, &Driver::key},
    {"pad", "BUTTON", 1, 1, &Driver::pad},
    {"focus", "out|in", 1, 1, &Driver::focus},
    {"place", "FORM LEFT TOP WIDTH HEIGHT", 5, 5, &Driver::place},
    {"close", "FORM", 1, 1, &Driver::close},
    {"screen", "", 0, 0, &Driver::screen},
    {"shot", "FILE.png [ZOOM]", 1, 2, &Driver::shot},
    {"time", "", 0, 0, &Driver::time},
};

// Members are initialised in declaration order: recording_ needs clock_, and app_ needs clock_,
// random_ and either *audio or recording_, so the header must keep out_, clock_, recording_,
// random_ and app_ in that order.
Driver::Driver(const app::Pictures& pictures, std::uint64_t seed, std::ostream& out,
               ui::AudioDevice* audio, std::optional<std::filesystem::path> settings_folder)
    : out_(out),
      recording_(clock_),
      random_(seed),
      app_(clock_, audio ? *audio : recording_, random_) {
    // Reports from the application go to stderr, not to out_, and do not set had_error_; an empty
    // message is shown as "error".
    app_.report = [](const std::string& message) {
        std::cerr << "brellon: " << (message.empty() ? "error" : message) << "\n";
    };
    // A forced value that the generator refuses becomes an ordinary command error, so the script's
    // exit status shows it.
    random_.on_bad_force = [this](const std::string& what) { error(what); };
    // The game is built on app_ and started before the shell is attached to the display; the
    // catalogue folder is set before the shell is constructed.
    game_ = std::make_unique<app::Game>(app_, pictures);
    app::set_catalogue_folder(platform::find_catalogue_folder());
    shell_ = std::make_unique<app::Shell>(app_, std::move(settings_folder));
    game_->start();
    shell_->attach_display(display_);
}

Driver::~Driver() = default;

// Every answer is exactly one line on out_.
void Driver::answer(const std::string& text) {
    out_ << text << "\n";
}

// had_error_ is what main turns into exit status 1; errors share out_ with answers and are told
// apart by the "error: " prefix.
void Driver::error(const std::string& what) {
    had_error_ = true;
    out_ << "error: " << what << "\n";
}

void Driver::command(const std::string& raw) {
    Line line{raw, {}};
    // Drops the CR of a CRLF line so that the last word and the set value do not carry it.
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    line.words = split_words(line.text);
    // words[0] is never empty because split_words yields only nonempty words, so reading its first
    // char is in range.
    if (line.words.empty() || line.words[0][0] == '#') return;
    // Once the run has ended, every later non-blank, non-comment line fails.
    if (app_.ended()) return error("the program has ended");

    const std::size_t args = line.words.size() - 1;
    const Command* found = nullptr;
    for (const Command& c : commands_) {
        if (line.words[0] == c.name && args >= c.min_args && args <= c.max_args) found = &c;
    }
    if (!found) return error("cannot read: " + line.text);
    (this->*found->run)(line);
    // A command that fails runs nothing in the game, so only one that worked can end the run.
    if (app_.ended() && !ended_reported_) {
        // "ended" is printed once, after the answer of the command that ended the run.
        ended_reported_ = true;
        answer("ended");
    }
}

// The lookups.

ui::Form* Driver::form_named(const std::string& name) {
    // find_form returns null when no form has the name; the error is reported here so callers only
    // need to return.
    ui::Form* f = app_.find_form(name);
    if (!f) error("no form " + name);
    return f;
}

// path is filled only when parsing succeeds; a text with no dot gives, for example, "expected
// FORM.CONTROL, not Form1".
ui::Form* Driver::path_form(const std::string& text, const char* shape, Path& path) {
    auto parsed = parse_path(text);
    if (!parsed) {
        error(std::string("expected ") + shape + ", not " + text);
        return nullptr;
    }
    path = std::move(*parsed);
    return form_named(path.form);
}

// "Form1.Lbl_tgt_1" into its control.
ui::Control* Driver::control_at(const std::string& text) {
    Path path;
    ui::Form* f = path_form(text, "FORM.CONTROL", path);
    if (!f) return nullptr;
    // The control is looked up by the whole rest, so "Form1.Lbl.caption" looks for a control named
    // "Lbl.caption".
    ui::Control* c = f->find_control(path.rest);
    if (!c) error("no control " + path.rest + " on " + f->name());
    return c;
}

// "Form1.hp[1]" into its value field; the index is checked by field_index.
const ui::Field* Driver::field_at(ui::Form& form, const Path& path) {
    // Only a rest whose brackets parse is looked up, by its name without brackets; "hp[x]" fails
    // to parse and is reported as "no value hp[x]".
    const ui::Field* field = path.indexed ? form.find_field(path.name) : nullptr;
    if (!field) error("no value " + path.rest + " on " + form.name());
    return field;
}

// A player by FORM.NAME, or by its name alone on whichever form has it.
ui::MediaPlayer* Driver::find_player(const std::string& text) {
    // With a dot the form must exist, and a missing form or player gives nullptr without an error
    // of its own; with no dot the first form in app_.forms() that has the player wins.
    if (auto path = parse_path(text)) {
        ui::Form* f = app_.find_form(path->form);
        return f ? f->find_player(path->rest) : nullptr;
    }
    for (ui::Form* f : app_.forms()) {
        if (ui::MediaPlayer* p = f->find_player(text)) return p;
    }
    return nullptr;
}

// A field's place for its indexes: none for the first value, one for a list, two for a table.
bool Driver::field_index(const ui::Field& field, const std::vector<int>& idx, int& out) const {
    // No indexes always means slot 0, whatever the field's shape.
    if (idx.empty()) {
        out = 0;
        return true;
    }
    // inner == 0 marks a list that takes one index; a positive inner marks a table that takes two,
    // stored row by row.
    if (idx.size() == 1 && field.inner == 0) {
        out = idx[0];
    } else if (idx.size() == 2 && field.inner > 0) {
        if (idx[1] < 0 || idx[1] >= field.inner) return false;
        // With inner = 5, t[2][4] gives 2 * 5 + 4 = 14, which must still be below count; a
        // negative first index gives a negative slot and is refused below.
        out = idx[0] * field.inner + idx[1];
    } else {
        return false;
    }
    return out >= 0 && out < field.count;
}

// The commands.

void Driver::wait(const Line& line) {
    long long ms = 0;
    if (!to_int(line.words[1], ms) || ms < 0) return error("wait needs a number of ms");
    // Moves the virtual clock forward by ms through app_.advance; 0 is allowed.
    app_.advance(clock_, clock_.now() + ms);
}

void Driver::click(const Line& line) {
    const auto& w = line.words;
    ui::MouseButton b = ui::MouseButton::left;
    // The button word is optional and defaults to left.
    if (w.size() == 3) {
        if (w[2] == "right")
            b = ui::MouseButton::right;
        else if (w[2] != "left")
            return error("button must be left or right");
    }
    // Paths on "menu" go to the pause menu before any form lookup is made.
    if (auto path = parse_path(w[1]); path && path->form == "menu") return click_menu(*path, b);
    ui::Control* c = control_at(w[1]);
    if (!c) return;
    // A click anywhere closes the help, and does nothing else.
    if (shell_->click_taken()) return;
    // Checked after the lookup, so a bad name is reported even while paused.
    if (app_.paused()) return error("the game is paused");
    // The button as the mouse has it: a left-handed mouse swaps them as the window does.
    if (!app_.click(*c, shell_->mouse_button(b))) {
        return error(w[1] + " is not showing or not enabled");
    }
}

// "menu.resume": an item of the pause menu, clicked where the window would draw it.
void Driver::click_menu(const Path& path, ui::MouseButton b) {
    // As in click, a click that the shell takes (the help) does nothing, even when the menu is
    // closed.
    if (shell_->click_taken()) return;
    if (!shell_->menu_shown()) return error("the menu is not open");
    if (!shell_->menu_click(path.rest, b)) error("no item " + path.rest + " on the menu");
}

void Driver::wheel(const Line& line) {
    const auto& w = line.words;
    const auto path = parse_path(w[1]);
    if (!path || path->form != "menu") return error("only the menu's items take the wheel");
    if (w[2] != "up" && w[2] != "down") return error("wheel must be up or down");
    if (!shell_->menu_shown()) return error("the menu is not open");
    // up scrolls by +1 and down by -1.
    if (!shell_->menu_wheel(path->rest, w[2] == "up" ? 1 : -1)) {
        error("no item " + path->rest + " on the menu");
    }
}

void Driver::arrow(const Line& line) {
    const auto& w = line.words;
    ui::Control* c = control_at(w[1]);
    if (!c) return;
    if (w[2] != "up" && w[2] != "down") return error("arrow must be up or down");
    // Only up-downs and spin edits have arrows; the name and the direction are checked first.
    if (c->kind() != ui::ControlKind::up_down && c->kind() != ui::ControlKind::spin_edit) {
        return error(w[1] + " has no arrows");
    }
    if (!app_.arrow(*c, w[2] == "up" ? ui::Arrow::up : ui::Arrow::down)) {
        return error(w[1] + " is not showing or not enabled");
    }
}

void Driver::get(const Line& line) {
    const std::string& text = line.words[1];
    // An app name missing from app_readers falls through, and "app" is then read as a form.
    if (auto path = parse_path(text); path && path->form == "app") {
        for (const auto& r : app_readers) {
            if (path->rest == r.name) return answer(r.read(*this));
        }
    }
    // Unlike app, an unknown menu name is an error and never reaches the forms.
    if (auto path = parse_path(text); path && path->form == "menu") {
        for (const auto& r : menu_readers) {
            if (path->rest == r.name) return answer(r.read(*this));
        }
        return error("the menu has no " + path->rest);
    }
    Path path;
    ui::Form* f = path_form(text, "FORM.NAME", path);
    if (!f) return;
    // A property exists only when the rest has a second dot, as in FORM.OBJECT.PROPERTY.
    if (path.property) return get_object_value(*f, path);
    get_form_value(*f, path);
}

// "Form1.caption" or a value field, "Form1.hp[0]".
void Driver::get_form_value(ui::Form& f, const Path& path) {
    // Form properties match the whole rest, so "caption" is the form's caption, while "caption[0]"
    // would go to the fields.
    if (auto* r = find_reader(form_readers, path.rest)) return answer(r->read(f));
    const ui::Field* field = field_at(f, path);
    if (!field) return;
    int i = 0;
    if (!field_index(*field, path.indexes, i)) return error("index out of range: " + path.rest);
    // A field holds either ints or texts; ints is tested first.
    answer(field->ints ? std::to_string(field->ints[i]) : field->texts[i]);
}

// "Form1.Tmr_target_1_on.enabled": a timer's, a sound player's or a control's property.
void Driver::get_object_value(ui::Form& f, const Path& path) {
    const std::string& obj = path.object;
    const std::string& prop = *path.property;
    // Timers are searched before players and controls, so a name shared by a timer and a control
    // reads the timer.
    if (ui::Timer* t = f.find_timer(obj)) {
        auto* r = find_reader(timer_readers, prop);
        return r ? answer(r->read(*t)) : error("a timer has no " + prop);
    }
    if (ui::MediaPlayer* p = f.find_player(obj)) {
        auto* r = find_reader(player_readers, prop);
        return r ? answer(r->read(*p)) : error("a sound player has no " + prop);
    }
    ui::Control* c = f.find_control(obj);
    if (!c) return error("no control " + obj + " on " + f.name());
    // Properties common to all controls are tried before the kind-specific ones.
    if (auto* r = find_reader(control_readers, prop)) return answer(r->read(*c));
    if (auto value = kind_value(*c, prop)) return answer(*value);
    error(obj + " has no " + prop);
}

void Driver::set(const Line& line) {
    const std::string& text = line.words[1];
    // The value is the rest of the line as written, spaces and all.
    const std::string value = line.text.substr(line.text.find(text) + text.size() + 1);
    Path path;
    ui::Form* f = path_form(text, "FORM.NAME", path);
    if (!f) return;
    const ui::Field* field = field_at(*f, path);
    if (!field) return;
    int i = 0;
    if (!field_index(*field, path.indexes, i)) return error("index out of range: " + text);
    // Text fields take the value as written; number fields need the whole value to be an integer.
    if (field->texts) {
        field->texts[i] = value;
        return;
    }
    long long v = 0;
    if (!to_int(value, v)) return error("not a number: " + value);
    field->ints[i] = static_cast<std::int32_t>(v);
}

// An image list's cell, "Form1.Iml_ring[0]", or a picture's canvas, "Form1.Img_ring".
void Driver::pixel(const Line& line) {
    const std::string& text = line.words[1];
    long long x = 0, y = 0;
    // The coordinates are parsed before the path, so "pixel Form1.Img a b" fails on them first.
    if (!to_int(line.words[2], x) || !to_int(line.words[3], y)) {
        return error("pixel takes X and Y");
    }
    Path path;
    ui::Form* f = path_form(text, "FORM.NAME", path);
    if (!f) return;
    // Exactly one index selects an image list cell and none selects a picture control; two or
    // more, or a name whose brackets don't parse, are refused.
    if (!path.indexed || path.indexes.size() > 1) return error("cannot read " + text);
    // The bounds are tested on the parsed long long values, before they are narrowed to px and py.
    auto inside = [&](int w, int h) { return x >= 0 && y >= 0 && x < w && y < h; };
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    if (path.indexes.size() == 1) {
        ui::ImageList* list = f->find_image_list(path.name);
        if (!list) return error("no image list " + path.name + " on " + f->name());
        const int cell = path.indexes[0];
        if (cell < 0 || cell >= list->count()) return error("no cell " + text);
        if (!inside(list->width(), list->height())) return error("outside the cell");
        return answer(hex_colour(list->cell_pixel(cell, px, py)));
    }
    // A control that exists but is not a Picture gets the same error as a missing one.
    auto* pic = dynamic_cast<ui::Picture*>(f->find_control(path.name));
    if (!pic) return error("no picture " + path.name + " on " + f->name());
    if (!inside(pic->canvas().width(), pic->canvas().height())) return error("outside the picture");
    answer(hex_colour(pic->canvas().pixel(px, py)));
}

void Driver::rng(const Line& line) {
    // Values are forced in the order written; a bad word stops the loop, and the values before it
    // stay forced.
    for (std::size_t i = 1; i < line.words.size(); ++i) {
        long long v = 0;
        if (!to_int(line.words[i], v)) return error("rng takes numbers");
        random_.force(static_cast<int>(v));
    }
}

void Driver::end(const Line& line) {
    // Takes either FORM.PLAYER or a bare player name; see find_player.
    ui::MediaPlayer* p = find_player(line.words[1]);
    if (!p) return error("no player " + line.words[1]);
    app_.run([p] { p->reach_end(); });
}

void Driver::sounds(const Line&) {
    // With a real audio device nothing is logged, so only "end" is printed; "end" marks where the
    // list stops.
    for (const auto& l : recording_.take()) answer(l);
    answer("end");
}

// Through the same bindings as the window's keys; a key that nothing takes does nothing.
void Driver::key(const Line& line) {
    const auto k = ui::parse_key(line.words[1]);
    // The key must both parse and have a known name before it reaches the shell's bindings.
    if (!k || !ui::known_key_name(k->name)) return error("no key " + line.words[1]);
    shell_->key(*k);
}

// A gamepad button by SDL's name, through the same bindings as the window's pads.
void Driver::pad(const Line& line) {
    const auto& names = app::pad_button_names();
    // The name is checked against app::pad_button_names before the shell sees it.
    if (std::find(names.begin(), names.end(), line.words[1]) == names.end()) {
        return error("no pad button " + line.words[1]);
    }
    shell_->pad(line.words[1]);
}

void Driver::focus(const Line& line) {
    // Only "out" reaches the shell.
    if (line.words[1] == "out") return shell_->focus_lost();
    if (line.words[1] != "in") return error("focus must be out or in");
}

void Driver::place(const Line& line) {
    // The form is checked before the four numbers, so an unknown form is reported first.
    ui::Form* f = form_named(line.words[1]);
    if (!f) return;
    long long v[4];
    for (int i = 0; i < 4; ++i) {
        if (!to_int(line.words[2 + i], v[i])) return error("place takes four numbers");
    }
    app_.place(*f, static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
               static_cast<int>(v[3]));
}

void Driver::close(const Line& line) {
    if (ui::Form* f = form_named(line.words[1])) app_.close(*f);
}

void Driver::screen(const Line&) {
    std::string names;
    // Names are space-separated in the order of visible_forms; with no visible form the answer is
    // an empty line.
    for (ui::Form* f : app_.visible_forms()) names += (names.empty() ? "" : " ") + f->name();
    answer(names);
}

// The logical picture; with a zoom, as the window draws it at that zoom.
void Driver::shot(const Line& line) {
    long long zoom = 1;
    // The zoom word is optional, defaults to 1 and must be an integer from 1 to 8.
    if (line.words.size() == 3 && (!to_int(line.words[2], zoom) || zoom < 1 || zoom > 8)) {
        return error("the zoom must be 1 to 8");
    }
    auto shown = app_.visible_forms();
    if (shown.empty()) return error("no form is visible");
    // Only the first visible form is saved.
    const ui::Form& f = *shown.front();
    // While paused the picture is the window's: the form under the pause menu or the help.
    const auto over = platform::shell_overlays(*shell_, f.client_width(), f.client_height());
    const std::string err = platform::save_form_png(
        f, line.words[1], over.menu ? &*over.menu : nullptr, over.help ? &*over.help : nullptr,
        over.strong_focus, static_cast<int>(zoom));
    // An empty string from save_form_png means the file was written; any other text is the error
    // reported.
    if (!err.empty()) return error(err);
}

void Driver::time(const Line&) {
    // The virtual clock's current time, the same clock that wait advances.
    answer(std::to_string(clock_.now()));
}

}  // namespace drive
