// The pause menu's pages, focus and bindings; what it looks like is src/platform's.
#include "app/menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/actions.h"
#include "app/help.h"
#include "app/shell.h"
#include "app/text.h"

namespace app {

namespace {

// A name paired with its Japanese text. The text is passed through `tr` only when it is shown.
struct Named {
    std::string_view name;
    const char* text;
};

// The menu's words for the settings. A row missing here is listed under its own name.
constexpr Named setting_labels[] = {
    {"muted", N_("消音")},
    {"music_volume", N_("音楽の音量")},
    {"effects_volume", N_("効果音の音量")},
    {"zoom", N_("拡大")},
    {"fullscreen", N_("全画面")},
    {"fit", N_("全画面の合わせ方")},
    {"language", N_("言語")},
    {"swap_buttons", N_("マウスの左右を入れ替え")},
    {"assist", N_("アシスト（反応時間）")},
    {"keys.punch_left", N_("左パンチのキー")},
    {"keys.punch_right", N_("右パンチのキー")},
    {"keys.guard", N_("ガードのキー")},
    {"keys.step_in", N_("前へ出るキー")},
    {"keys.step_back", N_("下がるキー")},
    {"keys.cancel_move", N_("移動を止めるキー")},
    {"pad.punch_left", N_("左パンチのボタン")},
    {"pad.punch_right", N_("右パンチのボタン")},
    {"pad.guard", N_("ガードのボタン")},
    {"pad.step_in", N_("前へ出るボタン")},
    {"pad.step_back", N_("下がるボタン")},
    {"pad.cancel_move", N_("移動を止めるボタン")},
};

// Values shown as words: a setting, its value as the file writes it, and the word.
struct ValueWord {
    // Matched against `setting_text(value)`, the value as the file writes it, so strings keep
    // their quotes: the empty language is written "\"\"".
    std::string_view setting;
    std::string_view value;
    const char* text;
};
// Checked before any other rule in `menu_value_text`. For example, a zoom of 0 shows as 自動 instead
// of the number.
constexpr ValueWord value_words[] = {
    {"zoom", "0", N_("自動")},
    {"fit", "\"integer\"", N_("整数倍")},
    {"fit", "\"smooth\"", N_("なめらか")},
    {"language", "\"\"", N_("自動")},  // the desktop's
    // A language is named in its own words, whatever the menu's language.
    {"language", "\"ja\"", N_("日本語")},
    {"language", "\"en\"", "English"},
};
// The words for a flag that has no entry in value_words.
constexpr const char* on = N_("オン");
constexpr const char* off = N_("オフ");

// The titles, actions, hints and messages.
constexpr Named action_labels[] = {
    {"resume", N_("再開")},
    {"options", N_("設定")},
    {"help", N_("ヘルプ（F1）")},
    {"quit", N_("ゲームを終了")},
    {"defaults", N_("初期設定に戻す")},
    {"back", N_("戻る")},
    {"yes", N_("はい")},
    {"no", N_("いいえ")},
};
// Each text is said or drawn through `tr`, and each is also listed in `menu_texts`.
constexpr const char* title_main = N_("一時停止");
constexpr const char* title_options = N_("設定");
constexpr const char* title_confirm = N_("すべての設定を初期設定に戻しますか？");
constexpr const char* hint_main = N_("Esc・P・Start で再開");
constexpr const char* hint_options = N_("↑↓ 選ぶ　←→ 変える　Enter・A 決定　Esc・B 戻る");
constexpr const char* hint_confirm = N_("Enter・A 決定　Esc・B 戻る");
constexpr const char* wait_key = N_("新しいキーを押してください（Esc で取り消し）");
constexpr const char* wait_button = N_("新しいボタンを押してください（Start で取り消し）");
constexpr const char* wants_key = N_("キーボードのキーを押してください");
constexpr const char* wants_button = N_("パッドのボタンを押してください");
constexpr const char* wants_one_key = N_("Ctrl や Alt なしで押してください");
// The "%s" in these texts is filled in by `with`, with a key's or button's label or a setting's
// label.
constexpr const char* game_key = N_("%s はゲームのキーです");
constexpr const char* game_button = N_("%s はゲームのボタンです");
constexpr const char* swapped = N_("「%s」と入れ替えました");
constexpr const char* cancelled = N_("取り消しました");
constexpr const char* restored = N_("初期設定に戻しました");

// Looks in the action labels first, then the setting labels, then falls back to the name itself.
std::string label_of(std::string_view name) {
    for (const auto& a : action_labels) {
        if (a.name == name) return a.text;
    }
    return menu_label(name);
}

// A translated text with its one "%s" filled in.
std::string with(const char* japanese, const std::string& part) {
    // Only the first "%s" is replaced. The part is put in after translation, so it is not
    // translated here.
    std::string s = tr(japanese);
    if (const auto at = s.find("%s"); at != std::string::npos) s.replace(at, 2, part);
    return s;
}

// The key or pad button bindings: their kind, and the other settings of that kind.
bool binding(const SettingRow& row) {
    // Rows of these two kinds are changed only by waiting for a press; `step` ignores them.
    return row.kind == SettingKind::key || row.kind == SettingKind::button;
}

// The page's layout, shared by drawing and pointing.
constexpr int panel_margin = 12;
// These sizes are shared by `view` and, through it, `item_at`, so a click lands on what is drawn.
constexpr int row_height = 22, row_gap = 3;
constexpr int button_width = 220, button_height = 26, button_gap = 6;
constexpr int line_height = 18;
// The options' rows to a column.
constexpr int rows_per_column = 12;

}  // namespace

// A linear search; a setting with no entry keeps its own name.
std::string menu_label(std::string_view setting) {
    for (const auto& l : setting_labels) {
        if (l.name == setting) return l.text;
    }
    return std::string(setting);
}

// The result is still Japanese, and the caller translates it. Rules in order: a value word, then
// オン or オフ for a flag, then a key's or button's label, then the string as it is, then × in front
// of a decimal.
std::string menu_value_text(std::string_view setting, const SettingValue& value) {
    const std::string text = setting_text(value);
    for (const auto& w : value_words) {
        if (w.setting == setting && w.value == text) return w.text;
    }
    // May be null for an unknown setting name. Its strings and numbers are then shown as their
    // text.
    const SettingRow* row = find_setting(setting);
    if (const auto* b = std::get_if<bool>(&value)) return *b ? on : off;
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (row && row->kind == SettingKind::key) return key_label(*s);
        if (row && row->kind == SettingKind::button) return pad_label(*s);
        return *s;
    }
    // For example, a decimal written "1.5" shows as "×1.5".
    if (row && row->kind == SettingKind::decimal) return "×" + text;
    return text;
}

// Every text that this file passes to `tr`: the setting labels, the value words, the action
// labels, then the single texts.
std::vector<std::string> menu_texts() {
    std::vector<std::string> all;
    for (const auto& l : setting_labels) all.emplace_back(l.text);
    for (const auto& w : value_words) all.emplace_back(w.text);
    for (const auto& a : action_labels) all.emplace_back(a.text);
    for (const char* t :
         {on, off, title_main, title_options, title_confirm, hint_main, hint_options, hint_confirm,
          wait_key, wait_button, wants_key, wants_button, wants_one_key, game_key, game_button,
          swapped, cancelled, restored}) {
        all.emplace_back(t);
    }
    return all;
}

// `show` already clears the message; the binding wait is cleared here as well.
void Menu::reset() {
    show(Page::main, "resume");
    waiting_.clear();
}

// Every change of page drops the last message. A caller that means to say something must call
// `say` after this.
void Menu::show(Page page, std::string focus) {
    page_ = page;
    focus_ = std::move(focus);
    message_ = {};
}

// For the options page, the rows come in the settings table's order, so a new setting adds a row
// here and in the layout.
std::vector<std::string> Menu::items() const {
    switch (page_) {
        case Page::main:
            return {"resume", "options", "help", "quit"};
        case Page::options: {
            std::vector<std::string> names;
            for (const auto& r : setting_rows()) names.emplace_back(r.name);
            names.emplace_back("defaults");
            names.emplace_back("back");
            return names;
        }
        case Page::confirm:
            return {"yes", "no"};
    }
    // Reached only if `page_` holds no enumerator.
    return {};
}

// Rebuilds the item list on each call.
bool Menu::on_page(std::string_view item) const {
    const auto names = items();
    return std::find(names.begin(), names.end(), item) != names.end();
}

std::string Menu::value() const {
    // Returns empty on the other pages, and when the focus is an action such as "defaults".
    if (page_ != Page::options || !find_setting(focus_)) return "";
    return setting_text(shell_.settings().get(focus_));
}

void Menu::move(int by) {
    const auto names = items();
    auto it = std::find(names.begin(), names.end(), focus_);
    const auto n = static_cast<int>(names.size());
    // A focus that is not on the page counts as the first item.
    const int at = it == names.end() ? 0 : static_cast<int>(it - names.begin());
    // Wraps both ways. On the main page (n = 4), focus at 0 with by = -1 gives ((-1 % 4) + 4) % 4
    // = 3, which is "quit".
    focus_ = names[static_cast<std::size_t>(((at + by) % n + n) % n)];
    message_ = {};
}

void Menu::act(const std::string& item) {
    message_ = {};
    // Focus moves to the item first, so a wait or a stepped value stays on that row.
    focus_ = item;
    if (item == "resume") return shell_.resume();
    // Options opens with its first setting row focused.
    if (item == "options") return show(Page::options, std::string(setting_rows().front().name));
    if (item == "help") return shell_.show_help();
    if (item == "quit") return shell_.quit();
    // The confirm page opens on "no", so a second Enter right away only goes back without
    // restoring.
    if (item == "defaults") return show(Page::confirm, "no");
    if (item == "back") return back();
    if (item == "no") return show(Page::options, "defaults");
    if (item == "yes") {
        // Restores first and shows the page next, then says the message. `show` clears messages,
        // so saying first would lose it.
        shell_.restore_defaults();
        show(Page::options, "defaults");
        say(restored);
        return;
    }
    // A name that is not a setting does nothing.
    const SettingRow* row = find_setting(item);
    if (!row) return;
    if (binding(*row)) {
        waiting_ = item;
        say(row->kind == SettingKind::key ? wait_key : wait_button);
        return;
    }
    // Any other setting moves one step forward with wrap, so Enter, A or a left click cycles a
    // flag or choice and goes round a range.
    step(item, 1, true);
}

void Menu::back() {
    switch (page_) {
        case Page::main:
            // Back from the main page leaves the menu by resuming the game.
            return shell_.resume();
        case Page::options:
            return show(Page::main, "options");
        case Page::confirm:
            return show(Page::options, "defaults");
    }
}

void Menu::step(const std::string& name, int by, bool wrap) {
    const SettingRow* row = find_setting(name);
    // Bindings and zero steps change nothing, and they leave the message as it is.
    if (!row || binding(*row) || by == 0) return;
    message_ = {};
    // The zoom steps as its keys do: from the zoom shown, within what fits the display.
    if (name == "zoom" && shell_.zoom() > 0) {
        const int before = shell_.zoom();
        shell_.step_zoom(by);
        // No change means the step hit an end. Going up, it then steps by minus the whole current
        // zoom; going down, it steps by the row's high.
        if (wrap && shell_.zoom() == before) {
            shell_.step_zoom(by > 0 ? -before : static_cast<int>(row->high));
        }
        return;
    }
    // `next` starts as a copy of the current value and becomes the value to write.
    const SettingValue& now = shell_.settings().get(name);
    SettingValue next = now;
    switch (row->kind) {
        case SettingKind::flag:
            next = !std::get<bool>(now);
            break;
        case SettingKind::integer:
        case SettingKind::decimal: {
            const bool whole = row->kind == SettingKind::integer;
            const double v =
                whole ? static_cast<double>(std::get<std::int64_t>(now)) : std::get<double>(now);
            // As the volume keys step: by the row's step, held at the ends. Going round starts
            // only from the very end, so the end itself is always reached first.
            double d = std::clamp(v + by * row->step, row->low, row->high);
            if (wrap && v == (by > 0 ? row->high : row->low)) d = by > 0 ? row->low : row->high;
            if (whole) {
                // Integer rows are rounded to the nearest whole value.
                next = static_cast<std::int64_t>(std::llround(d));
            } else {
                // Kept on the row's steps, whatever the sums of binary fractions make of it.
                next = row->low + std::round((d - row->low) / row->step) * row->step;
            }
            break;
        }
        case SettingKind::choice: {
            const auto& word = std::get<std::string>(now);
            const auto n = static_cast<long long>(row->choices.size());
            auto it = std::find(row->choices.begin(), row->choices.end(), word);
            // A stored word that is not among the choices counts as the first. Wrap is modular, so
            // with two choices, stepping back from index 0 gives index 1.
            const long long at = it == row->choices.end() ? 0 : it - row->choices.begin();
            next = std::string(row->choices[static_cast<std::size_t>(((at + by) % n + n) % n)]);
            break;
        }
        case SettingKind::key:
        case SettingKind::button:
            return;
    }
    // Writes only on a real change, so stepping at a held end writes nothing.
    if (next != now) shell_.set(name, next);
}

void Menu::say(const char* japanese, std::string part, bool translate_part) {
    // A message replaces any earlier one; `part` defaults to empty.
    message_ = {japanese, std::move(part), translate_part};
}

std::string Menu::message() const {
    if (!message_.japanese) return {};
    // Translated on each call, so a change of language mid-message shows at once. The part is
    // translated only when it is a setting's label.
    return with(message_.japanese, message_.translate_part ? tr(message_.part) : message_.part);
}

void Menu::stop_waiting() {
    waiting_.clear();
    message_ = {};
}

// Unlike `stop_waiting`, this leaves "cancelled" as the message.
void Menu::cancel_waiting() {
    stop_waiting();
    say(cancelled);
}

// The new key or button for the waiting setting. One that another action holds is swapped
// with it, so no press is lost and no action is left without a binding.
void Menu::bind(const std::string& value) {
    const std::string name = waiting_;
    // Precondition: `waiting_` names a key or button row. The callers only get here while waiting
    // and after checking the kind, and `row` is used without a null check.
    const SettingRow* row = find_setting(name);
    const std::string old = shell_.settings().word(name);
    // Pressing the current binding again ends the wait and writes nothing.
    if (value == old) return stop_waiting();
    for (const auto& other : setting_rows()) {
        if (other.kind != row->kind || other.name == name) continue;
        if (shell_.settings().word(other.name) != value) continue;
        const std::string other_name(other.name);
        // Both values are written in one call. For example, setting punch_left from "j" to "k"
        // while guard holds "k" writes punch_left = k and guard = j.
        shell_.set_all({{name, value}, {other_name, old}});
        stop_waiting();
        // The other action's label is translated when the message is shown.
        return say(swapped, menu_label(other_name), true);
    }
    // No other action of this kind holds the value, so it is set alone.
    shell_.set(name, value);
    stop_waiting();
}

bool Menu::key(const ui::KeyPress& k) {
    // While waiting, every key is taken, so none reaches the game or the menu's own moves.
    if (waiting()) {
        // The press that began the wait, held, is not its answer.
        if (k.repeat) return true;
        const bool plain = !k.ctrl && !k.alt;
        if (plain && k.name == "escape") {
            cancel_waiting();
            return true;
        }
        // A key arriving during a wait for a pad button only gets a reminder; Escape, checked
        // above, still cancels.
        if (find_setting(waiting_)->kind != SettingKind::key) {
            say(wants_button);
            return true;
        }
        if (!plain) {
            say(wants_one_key);
        } else if (refuse_key(k.name)) {
            say(game_key, key_label(k.name));
        } else {
            bind(k.name);
        }
        return true;
    }
    // Keys with a modifier are returned unhandled when not waiting.
    if (k.ctrl || k.alt || k.shift) return false;
    // Arrow keys are handled before the repeat check, so holding one keeps moving or stepping.
    if (k.name == "up" || k.name == "down") {
        move(k.name == "up" ? -1 : 1);
        return true;
    }
    if (k.name == "left" || k.name == "right") {
        step(focus_, k.name == "left" ? -1 : 1, false);
        return true;
    }
    // Repeats of the other keys are dropped, so a held Enter acts only once.
    if (k.repeat) return false;
    if (k.name == "enter" || k.name == "space") {
        act(focus_);
        return true;
    }
    if (k.name == "escape" || k.name == "backspace") {
        back();
        return true;
    }
    return false;
}

bool Menu::pad(std::string_view button) {
    if (waiting()) {
        const bool wants_pad = find_setting(waiting_)->kind == SettingKind::button;
        // During a key wait the pad can only cancel, with B; any other button only gets the
        // reminder.
        if (!wants_pad) {
            if (button == "b") {
                cancel_waiting();
            } else {
                say(wants_key);
            }
            return true;
        }
        // B is a button like any other here: Start and Back, which no action may hold, cancel.
        if (button == "start" || button == "back") {
            cancel_waiting();
        } else if (refuse_pad_button(button)) {
            say(game_button, pad_label(std::string(button)));
        } else {
            bind(std::string(button));
        }
        return true;
    }
    // The D-pad mirrors the arrow keys, A mirrors Enter and B mirrors Escape.
    if (button == "dpup" || button == "dpdown") {
        move(button == "dpup" ? -1 : 1);
    } else if (button == "dpleft" || button == "dpright") {
        step(focus_, button == "dpleft" ? -1 : 1, false);
    } else if (button == "a") {
        act(focus_);
    } else if (button == "b") {
        back();
    } else {
        return false;
    }
    return true;
}

bool Menu::click(std::string_view item, bool left) {
    // Clicks on items that are not on this page are left to the caller.
    if (!on_page(item)) return false;
    // A click elsewhere ends a wait for a key: the mouse has none to give.
    if (waiting()) {
        cancel_waiting();
        return true;
    }
    const std::string name(item);
    focus_ = name;
    const SettingRow* row = find_setting(name);
    // A left click acts. A right click steps a setting back with wrap. A right click on an action
    // only focuses it, though the click is still taken.
    if (left || !row) {
        if (left) act(name);
    } else {
        step(name, -1, true);
    }
    return true;
}

bool Menu::wheel(std::string_view item, int notches) {
    if (!on_page(item)) return false;
    // During a wait, the wheel is taken but changes nothing.
    if (waiting()) return true;
    focus_ = std::string(item);
    // Positive notches, turned away from the player, step a value up, without wrap.
    step(focus_, notches, false);
    return true;
}

MenuView Menu::view(int client_width, int client_height) const {
    MenuView v;
    const auto names = items();
    const auto n = static_cast<int>(names.size());
    int width = 0, height = 0, columns = 1, rows = n;
    if (page_ == Page::options) {
        // A column holds a fixed count of rows: the page keeps its size and every item its
        // place as settings are added, until a column more is needed.
        columns = (n + rows_per_column - 1) / rows_per_column;
        rows = rows_per_column;
        // Takes the client width less 8, and never more than 616.
        width = std::min(client_width - 8, 616);
        height = rows * (row_height + row_gap) - row_gap;
    } else {
        width = page_ == Page::main ? 280 : 360;
        height = n * (button_height + button_gap) - button_gap;
    }
    v.title_size = page_ == Page::main ? 24 : 16;
    const int title_h = v.title_size + 20;
    // For example, the main page has 4 buttons, so height = 4 × 32 - 6 = 122 and the title takes
    // 24 + 20 = 44. That gives panel_h = 12 + 44 + 122 + 8 + 18 + 12 = 216.
    const int panel_h = panel_margin + title_h + height + 8 + line_height + panel_margin;
    // The panel is centred; integer division drops the odd pixel.
    const int left = (client_width - width) / 2, top = (client_height - panel_h) / 2;
    v.panel = {left, top, left + width, top + panel_h};
    v.title = tr(page_ == Page::main      ? title_main
                 : page_ == Page::options ? title_options
                                          : title_confirm);
    v.title_rect = {left, top + panel_margin, left + width, top + panel_margin + title_h};
    const int items_top = v.title_rect.bottom;
    // Margins go around and between the columns. A width of 616 with 2 columns gives (616 - 36) /
    // 2 = 290.
    const int column_w = (width - panel_margin * (columns + 1)) / columns;
    for (int i = 0; i < n; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        MenuView::Item item;
        item.name = name;
        item.focused = name == focus_;
        item.label = tr(label_of(name));
        const SettingRow* row = page_ == Page::options ? find_setting(name) : nullptr;
        if (page_ == Page::options) {
            // Items fill a column from top to bottom before the next one starts.
            const int col = i / rows, r = i % rows;
            const int x = left + panel_margin + col * (column_w + panel_margin);
            const int y = items_top + r * (row_height + row_gap);
            item.rect = {x, y, x + column_w, y + row_height};
        } else {
            const int x = left + (width - button_width) / 2;
            const int y = items_top + i * (button_height + button_gap);
            item.rect = {x, y, x + button_width, y + button_height};
        }
        if (row) {
            item.setting = true;
            // The row waiting for a press shows "？" instead of its value.
            item.value =
                name == waiting_ ? "？" : tr(menu_value_text(name, shell_.settings().get(name)));
        }
        v.items.push_back(std::move(item));
    }
    // The line sits at the panel's bottom, inside its margin.
    const int line_top = v.panel.bottom - panel_margin - line_height;
    v.line_rect = {left + panel_margin, line_top, left + width - panel_margin,
                   line_top + line_height};
    v.line = message();
    // A message takes the line's place ahead of the page's hint.
    v.line_is_message = !v.line.empty();
    if (!v.line_is_message) {
        v.line = tr(page_ == Page::main      ? hint_main
                    : page_ == Page::options ? hint_options
                                             : hint_confirm);
    }
    return v;
}

std::optional<std::string> Menu::item_at(int x, int y, int client_width, int client_height) const {
    // Rebuilds the view at the same client size, so the test matches the drawing. Rectangles are
    // half-open, and the first hit is returned.
    for (const auto& item : view(client_width, client_height).items) {
        const ui::Rect& r = item.rect;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return item.name;
    }
    return std::nullopt;
}

}  // namespace app
