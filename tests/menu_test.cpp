// The pause menu through the driver, as the window reaches it: every setting from the menu ends
// in settings.toml as a player would write it, bindings and their conflicts, restore defaults,
// the mouse, the keys and the pad alone, and a pause that holds while the menu is used.
#include "app/menu.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_file.h"
#include "app/shell.h"
#include "fixture.h"

namespace {

namespace fs = std::filesystem;

// Counts the times settings.toml is put in place in a folder: each save renames a finished
// file onto it, once.
class Writes {
public:
    explicit Writes(const fs::path& dir) : fd_(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~Writes() { close(fd_); }
    Writes(const Writes&) = delete;
    Writes& operator=(const Writes&) = delete;
    // Since the last call.
    int take() {
        int n = 0;
        alignas(inotify_event) char buf[4096];
        for (ssize_t got; (got = read(fd_, buf, sizeof buf)) > 0;) {
            for (char* p = buf; p < buf + got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len && std::strcmp(e->name, "settings.toml") == 0) ++n;
                p += sizeof(inotify_event) + e->len;
            }
        }
        return n;
    }

private:
    int fd_;
};

// The game as `brellon-drive --settings DIR` runs it.
struct WithSettings {
    test::SettingsFolder folder;
    std::unique_ptr<test::Game> game;

    explicit WithSettings(const std::string& toml = "") {
        if (!toml.empty()) folder.write(toml);
        game = std::make_unique<test::Game>(1, folder.dir);
    }
    std::string run(const std::string& lines) { return game->run(lines); }
    std::string get(const std::string& path) { return game->get(path); }
    const app::Settings& settings() { return game->driver().shell().settings(); }
    // Moves the focus down to the item, at most once round the page.
    void focus(const std::string& item) {
        for (int i = 0; i < 64 && get("menu.item") != item; ++i) run("key down\n");
        ASSERT_EQ(get("menu.item"), item);
    }
};

// What a player writes by hand for a setting: "name = value", under its table's header.
std::string by_hand(const std::string& name, const std::string& value) {
    const auto dot = name.find('.');
    if (dot == std::string::npos) return name + " = " + value + "\n";
    return "[" + name.substr(0, dot) + "]\n" + name.substr(dot + 1) + " = " + value + "\n";
}

std::vector<std::string> options_items(test::Game& g) {
    std::vector<std::string> seen;
    for (std::string item = g.get("menu.item"); seen.empty() || item != seen.front();
         item = g.get("menu.item")) {
        seen.push_back(item);
        g.run("key down\n");
        if (seen.size() > 100) break;
    }
    return seen;
}

TEST(Menu, OptionsListEverySettingOfTheTableThenDefaultsAndBack) {
    test::Game g;
    g.run("key p\nkey down\nkey enter\n");
    std::vector<std::string> want;
    for (const auto& row : app::setting_rows()) want.emplace_back(row.name);
    want.emplace_back("defaults");
    want.emplace_back("back");
    EXPECT_EQ(options_items(g), want);
    // Up from the first goes round to the last.
    g.run("key up\n");
    EXPECT_EQ(g.get("menu.item"), "back");
}

TEST(Menu, LabelsAndValuesAsThePlayerReadsThem) {
    EXPECT_EQ(app::menu_label("music_volume"), "音楽の音量");
    EXPECT_EQ(app::menu_label("pad.guard"), "ガードのボタン");
    // A setting the menu has no words for yet is listed under its own name.
    EXPECT_EQ(app::menu_label("some_new_row"), "some_new_row");
    const std::pair<std::pair<const char*, app::SettingValue>, const char*> values[] = {
        {{"muted", true}, "オン"},
        {{"music_volume", std::int64_t{70}}, "70"},
        {{"assist", 1.5}, "×1.5"},
        {{"keys.guard", std::string("space")}, "Space"},
        {{"pad.guard", std::string("leftshoulder")}, "LB"},
        {{"zoom", std::int64_t{0}}, "自動"},
        {{"fit", std::string("smooth")}, "なめらか"},
        {{"language", std::string("en")}, "English"},
        {{"language", std::string("")}, "自動"},
    };
    for (const auto& [in, shown] : values) {
        EXPECT_EQ(app::menu_value_text(in.first, in.second), shown) << in.first;
    }
}

// Each setting changed from the menu: one write, and the file then holds what a player would
// have written by hand for it.
TEST(Menu, EachSettingChangedFromTheMenuIsTheFileAPlayerWouldWrite) {
    for (const auto& row : app::setting_rows()) {
        const std::string name(row.name);
        SCOPED_TRACE(name);
        WithSettings w;
        w.run("key p\nkey down\nkey enter\n");
        w.focus(name);
        Writes writes(w.folder.dir);
        const std::string before = w.get("menu.value");
        if (row.kind == app::SettingKind::key) {
            w.run("key enter\nkey z\n");
        } else if (row.kind == app::SettingKind::button) {
            w.run("key enter\npad dpdown\n");
        } else {
            w.run("key right\n");
            // A value at the top of its range steps down instead.
            if (w.get("menu.value") == before) w.run("key left\n");
        }
        const std::string after = w.get("menu.value");
        ASSERT_NE(after, before);
        EXPECT_EQ(writes.take(), 1);
        EXPECT_EQ(after, app::setting_text(w.settings().get(name)));

        // The same value written by hand is read as the same settings, and shown alike.
        WithSettings hand(by_hand(name, after));
        for (const auto& r : app::setting_rows()) {
            EXPECT_EQ(hand.settings().get(r.name), w.settings().get(r.name)) << r.name;
        }
        app::Settings reread;
        EXPECT_EQ(app::SettingsFile(w.folder.dir).load(reread), "");
        EXPECT_EQ(reread.get(name), w.settings().get(name));
        hand.run("key p\nkey down\nkey enter\n");
        hand.focus(name);
        EXPECT_EQ(hand.get("menu.value"), after);
        EXPECT_FALSE(fs::exists(hand.folder.dir / "settings.toml.bad"));
    }
}

TEST(Menu, StepsStayInRangeWhileClicksGoRoundAndNothingUnchangedIsWritten) {
    WithSettings w;
    w.run("key p\nkey down\nkey enter\n");
    w.focus("music_volume");
    Writes writes(w.folder.dir);
    struct Step {
        const char* input;
        const char* value;
        int writes;
    };
    const Step steps[] = {
        {"key right", "100", 0},  // at the top already
        {"wheel menu.music_volume up", "100", 0},
        {"key left", "90", 1},
        {"wheel menu.music_volume down", "80", 1},
        {"click menu.music_volume right", "70", 1},
        {"click menu.music_volume", "80", 1},
        {"pad dpleft", "70", 1},
        {"key enter", "80", 1},  // Enter acts as a left click
    };
    for (const Step& s : steps) {
        w.run(std::string(s.input) + "\n");
        EXPECT_EQ(w.get("menu.value"), s.value) << s.input;
        EXPECT_EQ(writes.take(), s.writes) << s.input;
    }
    for (int i = 0; i < 12; ++i) w.run("wheel menu.music_volume down\n");
    EXPECT_EQ(w.get("menu.value"), "0");
    // A click goes round from one end to the other, so the mouse alone reaches every value.
    w.run("click menu.music_volume right\n");
    EXPECT_EQ(w.get("menu.value"), "100");
    w.run("click menu.music_volume\n");
    EXPECT_EQ(w.get("menu.value"), "0");
    // From a value off the steps, as the volume keys step: by 10, and the end before going round.
    WithSettings odd("effects_volume = 95\n");
    odd.run("key p\nkey down\nkey enter\n");
    odd.focus("effects_volume");
    struct Odd {
        const char* input;
        const char* value;
    };
    for (const Odd& o : {Odd{"key left", "85"}, Odd{"key right", "95"}, Odd{"key enter", "100"},
                         Odd{"key enter", "0"}}) {
        odd.run(std::string(o.input) + "\n");
        EXPECT_EQ(odd.get("menu.value"), o.value) << o.input;
    }
    // The zoom steps as its keys do, from the zoom shown (the driver's display fits 1 to 4).
    WithSettings z;
    z.run("key p\nkey down\nkey enter\n");
    z.focus("zoom");
    const Odd zooms[] = {{"key right", "0"},           {"key left", "3"},
                         {"key right", "4"},           {"wheel menu.zoom up", "4"},
                         {"key enter", "1"},           {"click menu.zoom right", "4"},
                         {"wheel menu.zoom down", "3"}};
    for (const Odd& o : zooms) {
        z.run(std::string(o.input) + "\n");
        EXPECT_EQ(z.get("menu.value"), o.value) << o.input;
        EXPECT_EQ(z.get("app.zoom"), std::string(o.value) == "0" ? "4" : o.value) << o.input;
    }
    // The assist keeps to its steps of 0.5.
    w.run("wheel menu.assist up\nwheel menu.assist up\nwheel menu.assist up\n");
    EXPECT_EQ(w.get("menu.item") + " " + w.get("menu.value"), "assist 2.0");
    // Choices and flags turn in turn whichever way.
    w.run("wheel menu.muted down\n");
    EXPECT_EQ(w.get("menu.value"), "true");
    w.run("wheel menu.muted down\n");
    EXPECT_EQ(w.get("menu.value"), "false");
}

TEST(Menu, AKeyReboundFromTheMenuWorksInTheNextBoutAndTheOldOneNoLonger) {
    WithSettings w;
    w.run("key p\nkey down\nkey enter\n");
    w.focus("keys.guard");
    w.run("key enter\nkey g\nkey escape\nkey escape\n");
    ASSERT_EQ(w.get("menu.open"), "0");
    ASSERT_EQ(w.settings().word("keys.guard"), "g");
    // Roster boxer 0 against 5: the CP's jab comes with a guard window of its own.
    w.run(test::vs_bout(0, 5) + "wait 2000\nrng 99 0 0 99 99 99\nwait 3000\n");
    ASSERT_EQ(w.get("Form1.Lbl_tgt_0.visible"), "1");
    w.run("key f\n");
    EXPECT_EQ(w.get("Form1.Lbl_tgt_0.visible"), "1");
    w.run("key g\n");
    EXPECT_EQ(w.get("Form1.Lbl_tgt_0.visible"), "0");
    // And the file says so for the next start.
    app::Settings reread;
    EXPECT_EQ(app::SettingsFile(w.folder.dir).load(reread), "");
    EXPECT_EQ(reread.word("keys.guard"), "g");
}

TEST(Menu, AKeyOrButtonAnotherActionHoldsIsSwappedWithItAndSaid) {
    struct Case {
        const char* item;
        const char* press;
        const char* other;
        const char* other_gets;
        const char* message;
        const char* in_english;
    };
    const Case cases[] = {
        {"keys.guard", "key j", "keys.punch_left", "f", "「左パンチのキー」と入れ替えました",
         "Swapped with \"Left punch key\""},
        {"pad.guard", "pad b", "pad.cancel_move", "a", "「移動を止めるボタン」と入れ替えました",
         "Swapped with \"Cancel move button\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        WithSettings w;
        w.run("key p\nkey down\nkey enter\n");
        w.focus(c.item);
        Writes writes(w.folder.dir);
        w.run(std::string("key enter\n") + c.press + "\n");
        const std::string pressed = std::string(c.press).substr(4);
        EXPECT_EQ(w.settings().word(c.item), pressed);
        EXPECT_EQ(w.settings().word(c.other), c.other_gets);
        EXPECT_EQ(w.get("menu.message"), c.message);
        // Both in one write.
        EXPECT_EQ(writes.take(), 1);
        // The message changes language with the rest of the menu.
        w.run("key l\n");
        EXPECT_EQ(w.get("menu.message"), c.in_english);
    }
}

TEST(Menu, TheGamesOwnKeysAndButtonsAreRefusedAndTheWaitGoesOn) {
    struct Case {
        const char* item;
        const char* press;
        const char* message;
    };
    const Case cases[] = {
        {"keys.guard", "key p", "P はゲームのキーです"},
        {"keys.guard", "key pause", "Pause はゲームのキーです"},
        {"keys.guard", "key m", "M はゲームのキーです"},
        {"keys.guard", "key leftbracket", "[ はゲームのキーです"},
        {"keys.guard", "key equals", "= はゲームのキーです"},
        {"keys.guard", "key f1", "F1 はゲームのキーです"},
        {"keys.guard", "key f11", "F11 はゲームのキーです"},
        {"keys.guard", "key l", "L はゲームのキーです"},
        {"keys.guard", "key tab", "Tab はゲームのキーです"},
        {"keys.guard", "key ctrl+q", "Ctrl や Alt なしで押してください"},
        {"keys.guard", "pad a", "キーボードのキーを押してください"},
        {"pad.guard", "pad guide", "Guide はゲームのボタンです"},
        {"pad.guard", "key g", "パッドのボタンを押してください"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.press);
        WithSettings w;
        w.run("key p\nkey down\nkey enter\n");
        w.focus(c.item);
        const std::string before = w.get("menu.value");
        Writes writes(w.folder.dir);
        w.run(std::string("key enter\n") + c.press + "\n");
        EXPECT_EQ(w.get("menu.message"), c.message);
        EXPECT_EQ(w.get("menu.value"), before);
        EXPECT_EQ(w.get("menu.open"), "1");
        EXPECT_EQ(w.get("app.muted"), "0");
        // Still waiting: the next fitting press is taken.
        w.run(std::string(c.item).starts_with("keys.") ? "key z\n" : "pad dpdown\n");
        EXPECT_NE(w.get("menu.value"), before);
        EXPECT_EQ(writes.take(), 1);
    }
}

TEST(Menu, CancelKeepsTheOldBinding) {
    struct Case {
        const char* item;
        const char* cancel;
    };
    // B binds when a pad button is wanted: Start and Back are the pad's way out.
    const Case cases[] = {
        {"keys.guard", "key escape"},       {"keys.guard", "pad b"},
        {"keys.guard", "click menu.muted"}, {"pad.guard", "key escape"},
        {"pad.guard", "pad start"},         {"pad.guard", "pad back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.cancel);
        WithSettings w;
        w.run("key p\nkey down\nkey enter\n");
        w.focus(c.item);
        const std::string before = w.get("menu.value");
        Writes writes(w.folder.dir);
        w.run(std::string("key enter\n") + c.cancel + "\n");
        EXPECT_EQ(w.get("menu.message"), "取り消しました");
        EXPECT_EQ(w.get("menu.item") + " " + w.get("menu.value"),
                  std::string(c.item) + " " + before);
        EXPECT_EQ(w.get("menu.open"), "1");
        EXPECT_EQ(w.get("app.muted"), "0");  // the click did nothing else
        EXPECT_EQ(writes.take(), 0);
        // No longer waiting: Escape goes back to the first page.
        w.run("key escape\n");
        EXPECT_EQ(w.get("menu.item"), "options");
    }
}

TEST(Menu, RestoreDefaultsAsksFirstWithNoFocused) {
    WithSettings w(
        "music_volume = 30\nmuted = true\nkept_by_the_player = 7\n[keys]\nguard = \"g\"\n");
    w.run("key p\nkey down\nkey enter\n");
    w.focus("defaults");
    Writes writes(w.folder.dir);
    w.run("key enter\n");
    EXPECT_EQ(w.get("menu.item"), "no");
    w.run("key enter\n");
    EXPECT_EQ(w.get("menu.item"), "defaults");
    EXPECT_EQ(w.settings().integer("music_volume"), 30);
    w.run("key enter\nkey backspace\n");  // back out of the question, too
    EXPECT_EQ(w.get("menu.item"), "defaults");
    EXPECT_EQ(writes.take(), 0);
    w.run("key enter\nkey up\n");
    EXPECT_EQ(w.get("menu.item"), "yes");
    w.run("key enter\n");
    EXPECT_EQ(w.get("menu.item"), "defaults");
    EXPECT_EQ(w.get("menu.message"), "初期設定に戻しました");
    EXPECT_EQ(writes.take(), 1);
    const app::Settings defaults;
    for (const auto& r : app::setting_rows()) {
        EXPECT_EQ(w.settings().get(r.name), defaults.get(r.name)) << r.name;
    }
    std::ifstream in(w.folder.dir / "settings.toml");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("kept_by_the_player = 7"), std::string::npos) << text;
}

TEST(Menu, TheWholeMenuByThePadAlone) {
    WithSettings w;
    struct Step {
        const char* pad;
        const char* open;
        const char* item;
    };
    const Step steps[] = {
        {"start", "1", "resume"},
        {"dpdown", "1", "options"},
        {"a", "1", "muted"},
        {"dpright", "1", "muted"},
        {"dpdown", "1", "music_volume"},
        {"dpleft", "1", "music_volume"},
        {"dpup", "1", "muted"},
        {"dpup", "1", "back"},
        {"dpup", "1", "defaults"},
        {"a", "1", "no"},
        {"dpup", "1", "yes"},
        {"b", "1", "defaults"},
        {"b", "1", "options"},
        {"dpdown", "1", "help"},
        {"a", "0", "help"},  // the help over the menu
        {"a", "1", "help"},  // any button closes it, back to the menu
        {"b", "0", "help"},  // B on the first page resumes
        {"start", "1", "resume"},
        {"dpup", "1", "quit"},
    };
    for (const Step& s : steps) {
        w.run(std::string("pad ") + s.pad + "\n");
        EXPECT_EQ(w.get("menu.open") + " " + w.get("menu.item"), std::string(s.open) + " " + s.item)
            << "after pad " << s.pad;
    }
    EXPECT_TRUE(w.settings().flag("muted"));
    EXPECT_EQ(w.settings().integer("music_volume"), 90);
    // A pad button rebound with the pad, then out through Back and Quit.
    auto down_to = [&](const std::string& item) {
        for (int i = 0; i < 64 && w.get("menu.item") != item; ++i) w.run("pad dpdown\n");
        ASSERT_EQ(w.get("menu.item"), item);
    };
    w.run("pad dpup\npad dpup\npad a\n");
    down_to("pad.step_in");
    w.run("pad a\npad dpup\n");
    EXPECT_EQ(w.settings().word("pad.step_in"), "dpup");
    EXPECT_EQ(w.get("menu.item") + " " + w.get("menu.message"), "pad.step_in ");
    down_to("back");
    w.run("pad a\n");
    down_to("quit");
    EXPECT_EQ(w.run("pad a\n"), "ended\n");
}

TEST(Menu, MouseClicksActAndTheLeftHandSwapsTheButtons) {
    WithSettings w;
    w.run("key p\n");
    EXPECT_EQ(w.run("click menu.nothing\n"), "error: no item nothing on the menu\n");
    EXPECT_EQ(w.run("click menu.muted\n"), "error: no item muted on the menu\n");
    EXPECT_EQ(w.run("click menu.options right\n"), "");
    EXPECT_EQ(w.get("menu.item"), "options");  // focused, not chosen
    w.run("click menu.options\nclick menu.swap_buttons\n");
    EXPECT_TRUE(w.settings().flag("swap_buttons"));
    // Now the mouse's right button is the player's left: it acts.
    w.run("click menu.back right\n");
    EXPECT_EQ(w.get("menu.item"), "options");
    w.run("click menu.resume right\n");
    EXPECT_EQ(w.get("menu.open"), "0");
    EXPECT_EQ(w.run("click menu.resume\n"), "error: the menu is not open\n");
    EXPECT_EQ(w.run("wheel menu.resume up\n"), "error: the menu is not open\n");
    EXPECT_EQ(w.run("wheel Form3.Btn_vs up\n"), "error: only the menu's items take the wheel\n");
    EXPECT_EQ(w.run("get menu.nothing\n"), "error: the menu has no nothing\n");
}

TEST(Menu, EscapeOpensItGoesBackAndResumes) {
    test::Game g;
    struct Step {
        const char* key;
        const char* state;  // paused, menu open, focused item
    };
    const Step steps[] = {
        {"escape", "1 1 resume"},     {"down", "1 1 options"},  {"enter", "1 1 muted"},
        {"backspace", "1 1 options"}, {"enter", "1 1 muted"},   {"escape", "1 1 options"},
        {"escape", "0 0 options"},    {"escape", "1 1 resume"}, {"p", "0 0 resume"},
        {"pause", "1 1 resume"},      {"f1", "1 0 resume"},     {"escape", "1 1 resume"},
        {"down", "1 1 options"},      {"space", "1 1 muted"},
    };
    for (const Step& s : steps) {
        g.run(std::string("key ") + s.key + "\n");
        EXPECT_EQ(g.get("app.paused") + " " + g.get("menu.open") + " " + g.get("menu.item"),
                  s.state)
            << "after " << s.key;
    }
    // A focus lost while the menu is open leaves it where it was.
    g.run("focus out\n");
    EXPECT_EQ(g.get("menu.item"), "muted");
    // The sound keys work over the menu, and it shows their change at once.
    g.run("key m\n");
    EXPECT_EQ(g.get("menu.value"), "true");
    EXPECT_EQ(g.run("key ctrl+q\n"), "ended\n");

    // In fullscreen Escape gives the window back first, the menu open or not.
    test::Game f;
    f.run("key f11\nkey escape\n");
    EXPECT_EQ(f.get("app.fullscreen") + " " + f.get("menu.open"), "0 0");
    f.run("key escape\nkey down\nkey f11\nkey escape\n");
    EXPECT_EQ(f.get("app.fullscreen") + " " + f.get("menu.open") + " " + f.get("menu.item"),
              "0 1 options");
}

TEST(Menu, TheGameStandsStillWhileTheMenuIsUsed) {
    // The CP's jab comes at 3000 ms with a guard window of its own; the menu opens 400 ms in.
    auto g = test::started_bout(0, 0);
    g->run("rng 99 0 0 99 0 99\nwait 3000\n");
    ASSERT_EQ(g->get("Form1.Lbl_tgt_0.visible"), "1");
    const int window = g->get_int("Form1.Tmr_tgt_0_off.interval");
    g->run("wait 400\nkey escape\nwait 1000\nkey down\nkey enter\nwait 5000\n");
    g->run("key down\nkey left\nkey left\nwait 5000\nkey escape\nwait 1000\n");
    EXPECT_EQ(g->get("app.music_volume"), "80");
    EXPECT_EQ(g->run("click Form1.Lbl_tgt_0\n"), "error: the game is paused\n");
    g->run("click menu.resume\nwait " + std::to_string(window - 400 - 1) + "\n");
    EXPECT_EQ(g->get("Form1.Lbl_tgt_0.visible"), "1");
    const int hp = g->get_int("Form1.hp[0]");
    g->run("click Form1.Lbl_tgt_0\nwait 2000\n");
    EXPECT_EQ(g->get_int("Form1.hp[0]"), hp);
}

}  // namespace
