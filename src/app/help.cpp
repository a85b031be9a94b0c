// The texts of the help sign (F1), all in one place.
#include "app/help.h"

#include <cctype>

#include "app/text.h"

namespace app {

namespace {

struct Named {
    const char* name;
    const char* label;
};

// Key names as settings.toml writes them, with the help's label for each. A name missing here is
// shown in capitals by `key_label`, so "j" shows as "J" and "f5" as "F5".
constexpr Named key_labels[] = {
    {"space", "Space"},   {"enter", "Enter"},    {"escape", "Esc"}, {"up", "↑"},
    {"down", "↓"},        {"left", "←"},         {"right", "→"},    {"backspace", "BS"},
    {"comma", ","},       {"period", "."},       {"slash", "/"},    {"semicolon", ";"},
    {"apostrophe", "'"},  {"backslash", "\\"},   {"grave", "`"},    {"home", "Home"},
    {"end", "End"},       {"delete", "Del"},     {"minus", "-"},    {"equals", "="},
    {"leftbracket", "["}, {"rightbracket", "]"}, {"tab", "Tab"},    {"pause", "Pause"},
};

// Pad button names with their help labels. A name missing here is shown in capitals, so "a" shows
// as "A".
constexpr Named pad_labels[] = {
    {"leftshoulder", "LB"},   {"rightshoulder", "RB"}, {"leftstick", "LS"},
    {"rightstick", "RS"},     {"dpup", "D-pad ↑"},     {"dpdown", "D-pad ↓"},
    {"dpleft", "D-pad ←"},    {"dpright", "D-pad →"},  {"back", "Back"},
    {"start", "Start"},       {"guide", "Guide"},      {"misc1", "Misc"},
    {"touchpad", "Touchpad"},
};

std::string upper(std::string s) {
    // The cast keeps a byte above 127, such as part of a UTF-8 name, from reaching std::toupper as
    // a negative value, which it does not accept.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The keys and button of one action, as "J / LB".
std::string bound(const Settings& s, const char* action) {
    // Reads "keys.<action>" and "pad.<action>" from the settings. For example, punch_left bound to
    // "j" and "leftshoulder" gives "J / LB".
    return key_label(s.word(std::string("keys.") + action)) + " / " +
           pad_label(s.word(std::string("pad.") + action));
}

}  // namespace

// A linear search of the table; an unknown name falls back to capitals.
std::string key_label(const std::string& name) {
    for (const auto& k : key_labels) {
        if (name == k.name) return k.label;
    }
    return upper(name);
}

std::string pad_label(const std::string& name) {
    for (const auto& p : pad_labels) {
        if (name == p.name) return p.label;
    }
    return upper(name);
}

std::vector<HelpLine> help_lines(const Settings& s) {
    // A line with no binding. Only `shown` goes through `tr`, since `ja` and `en` are the two
    // fixed columns.
    auto plain = [](const char* ja, const char* en) { return HelpLine{ja, en, tr(ja)}; };
    // Puts the binding, then two spaces, in front of all three texts, so the columns stay aligned
    // whatever the language.
    auto line = [&](const char* action, const char* ja, const char* en) {
        const std::string keys = bound(s, action);
        return HelpLine{keys + "  " + ja, keys + "  " + en, keys + "  " + tr(ja)};
    };
    // Built anew on each call, so the list always shows the bindings and the language of the
    // moment.
    return {
        plain(N_("ヘルプ"), "HELP"),
        line("punch_left", N_("青い○●☆を左クリックで打つ"), "punch the blue ○●☆ (left click)"),
        line("punch_right", N_("青い◇◆☆を右クリックで打つ"), "punch the blue ◇◆☆ (right click)"),
        line("guard", N_("赤い○●☆をガード"), "guard the red ○●☆"),
        line("step_in", N_("青い△で前へ出る"), "step in on the blue △"),
        line("step_back", N_("青い▽で下がる・⇔で入れ替わる"), "step back ▽ or change sides ⇔"),
        line("cancel_move", N_("赤い△▽⇔で相手の移動を止める"), "cancel the CP's move, red △▽⇔"),
        plain(N_("●◆ 押し込み  ☆ ラッシュ開始"), "●◆ press  ☆ rush start"),
        plain(N_("Tab / D-pad ← →  フォーカスを移す"), "Tab / D-pad ← →  move the focus"),
        plain(N_("Space Enter / A  ボタンを押す"), "Space Enter / A  press the button"),
        plain(N_("↑ ↓ / D-pad ↑ ↓  数を増やす・減らす"), "↑ ↓ / D-pad ↑ ↓  step the arrows"),
        plain(N_("B  RETURN・END で戻る"), "B  back (RETURN, END)"),
        plain(N_("← → / LB RB  PLAYER・CP、見た目を選ぶ"), "← → / LB RB  PLAYER or CP; the look"),
        plain(N_("P Pause / Start  一時停止"), "P Pause / Start  pause"),
        plain(N_("M 消音  [ ] 音楽  - = 効果音"), "M mute  [ ] music  - = effects"),
        plain(N_("Ctrl+Q 終了  F1 / Back ヘルプ"), "Ctrl+Q quit  F1 / Back help"),
        plain(N_("L  言語: 日本語・English"), "L  language: 日本語 or English"),
        plain(N_("どれかのキーかクリックで閉じる"), "any key or click closes this"),
    };
}

}  // namespace app
