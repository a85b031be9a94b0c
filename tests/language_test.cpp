// The game in another language: where the language comes from, how texts are looked up, and a
// whole game played in English through the driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <map>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "app/text.h"
#include "fixture.h"
#include "ui/form.h"

namespace {

using test::answer;

// Hiragana, katakana (but its middle dot, the bout's own mark "・"), CJK punctuation and
// ideographs: what a reader of no Japanese cannot read. Full-width Latin letters and the
// ideographic space of the calls ("Ｈ　Ｉ　Ｔ　！") are left alone.
bool has_japanese(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int n = 1;
        if (c >= 0xF0) {
            cp = c & 0x07;
            n = 4;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            n = 3;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            n = 2;
        }
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        i += n;
        if (cp == 0x30FB) continue;
        if ((cp >= 0x3001 && cp <= 0x303F) || (cp >= 0x3040 && cp <= 0x30FF) ||
            (cp >= 0x4E00 && cp <= 0x9FFF))
            return true;
    }
    return false;
}

// Every caption of every control of the forms now shown, as the player reads it: each one
// that holds Japanese is named.
std::vector<std::string> japanese_on_screen(test::Game& g) {
    std::vector<std::string> found;
    for (ui::Form* f : g.driver().app().visible_forms()) {
        for (const auto& c : f->controls()) {
            if (!c->showing()) continue;
            const std::string shown = app::shown(*c);
            if (has_japanese(shown)) found.push_back(f->name() + "." + c->name() + ": " + shown);
        }
    }
    return found;
}

// A game that shows English, back in Japanese when it ends so no other test sees English.
struct EnglishGame : test::Game {
    explicit EnglishGame(std::uint64_t seed = 1) : test::Game(seed) {
        driver().shell().start_language("en", true);
    }
    ~EnglishGame() { app::use_language("ja"); }
};

TEST(Language, FromTheEnvironmentAsGettextReadsIt) {
    struct Row {
        std::map<std::string, std::string> env;
        const char* language;
    };
    const Row rows[] = {
        {{}, "ja"},
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "de_DE.UTF-8"}}, "en"},  // any other language: English
        {{{"LANG", "C.UTF-8"}}, "ja"},
        {{{"LANG", "POSIX"}}, "ja"},
        {{{"LANG", "C"}}, "ja"},
        {{{"LANG", ""}}, "ja"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "ja"},
        {{{"LC_MESSAGES", "en_GB"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, "ja"},
        {{{"LC_ALL", "en_US@euro"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "en"},
        {{{"LANGUAGE", "ja"}, {"LC_ALL", "en_US.UTF-8"}}, "ja"},
        {{{"LANGUAGE", "fr:en_GB:ja"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
        {{{"LANGUAGE", "fr:ja"}}, "ja"},  // the first the game speaks
        {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, "en"},
    };
    for (const Row& r : rows) {
        const auto get = [&](const char* name) -> const char* {
            auto it = r.env.find(name);
            return it == r.env.end() ? nullptr : it->second.c_str();
        };
        std::string where;
        for (const auto& [k, v] : r.env) where += k + "=" + v + " ";
        EXPECT_EQ(app::language_from_environment(get), r.language) << where;
    }
}

TEST(Language, EnglishNeedsNoInstalledLocale) {
    // The machine of an English desktop that has only C.UTF-8: no en_US.UTF-8 for the C library.
    bool installed = true;
    try {
        std::locale l("en_US.UTF-8");
    } catch (const std::runtime_error&) {
        installed = false;
    }
    if (installed) GTEST_SKIP() << "en_US.UTF-8 is installed here; the case needs a bare machine";
    app::set_catalogue_folder(BRELLON_BIN_DIR "/locale");
    EXPECT_EQ(app::tr_in("en", "ジャブ"), "jab");
    EXPECT_EQ(app::tr_in("en", "世界タイトルマッチ"), "World Title Match");
}

TEST(Language, LookUpKeepsWhatTheCatalogueLacks) {
    // Japanese is never looked up; a text with no entry stays as written, never empty.
    EXPECT_EQ(app::tr_in("ja", "ジャブ"), "ジャブ");
    EXPECT_EQ(app::tr_in("en", "カタログに無い文"), "カタログに無い文");
    EXPECT_EQ(app::tr_in("en", "Amber Falcon"), "Amber Falcon");
    EXPECT_EQ(app::tr_in("en", ""), "");
    EXPECT_FALSE(app::use_language("fr"));
    EXPECT_EQ(app::language(), "ja");
}

TEST(Language, ACatalogueThatCannotBeFoundShowsJapanese) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "brellon-no-mo";
    app::set_catalogue_folder(dir);
    EXPECT_EQ(app::tr_in("en", "ジャブ"), "ジャブ");
    app::set_catalogue_folder(BRELLON_BIN_DIR "/locale");
    EXPECT_EQ(app::tr_in("en", "ジャブ"), "jab");
}

TEST(Language, AComposedCaptionIsAWholeSentenceInEnglish) {
    test::Game g;
    ui::Form& f = *g.driver().app().find_form("Form1");
    ui::Control& c = *f.find_control("Lbl_msg_0");
    struct Row {
        const char* format;
        std::vector<std::string> words;
        const char* japanese;
        const char* english;
    };
    const Row rows[] = {
        {"%1$sが接近した", {"Kokko Mahiro"}, "Kokko Mahiroが接近した", "Kokko Mahiro closes in"},
        {"%1$sの%2$s",
         {"Ebisawa Kino", "ストレート"},
         "Ebisawa Kinoのストレート",
         "Ebisawa Kino's straight"},
        {"%1$sの%2$sで", {"RING", "フック"}, "RINGのフックで", "RING's hook ends it"},
        // A punch with no word (no such gap or kind) still names the boxer.
        {"%1$sの%2$s", {"KOU", ""}, "KOUの", "KOU's "},
    };
    for (const Row& r : rows) {
        c.set_caption(r.format, r.words);
        EXPECT_EQ(c.caption(), r.japanese);
        app::use_language("en");
        EXPECT_EQ(app::shown(c), r.english);
        app::use_language("ja");
        EXPECT_EQ(app::shown(c), r.japanese);
    }
    // A plain caption drops the recipe.
    c.set_caption("RINGが接近した");
    app::use_language("en");
    EXPECT_EQ(app::shown(c), "RINGが接近した");
    app::use_language("ja");
}

TEST(Language, ComposeReplacesOnlyWholeSlots) {
    struct Row {
        const char* format;
        std::vector<std::string> words;
        const char* composed;
    };
    const Row rows[] = {
        {"%2$s, %1$s", {"a", "b"}, "b, a"},  // a translation may reorder the words
        {"%1$s%1$s", {"ab"}, "abab"},
        {"%3$s!", {"a"}, "!"},  // a slot with no word is empty
        {"100%", {"a"}, "100%"},
        {"%1$", {"a"}, "%1$"},
        {"%1s %s %0$s", {"a"}, "%1s %s %0$s"},
        {"", {"a"}, ""},
    };
    for (const Row& r : rows) EXPECT_EQ(ui::compose(r.format, r.words), r.composed) << r.format;
}

TEST(Language, EveryTextOfEveryFormAsDesignedIsEnglish) {
    EnglishGame g;
    std::vector<std::string> found;
    for (ui::Form* f : g.driver().app().forms()) {
        for (const auto& c : f->controls()) {
            if (has_japanese(app::shown(*c))) found.push_back(f->name() + "." + c->name());
        }
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST(Language, AVsBoutInEnglishNamesItsBoxerInEveryLine) {
    EnglishGame g(7);
    g.run(test::vs_bout(4, 5));
    const std::string names[2] = {"Kokko Mahiro", "Amber Falcon"};
    std::vector<std::string> problems;
    int lines = 0;
    std::string last;
    // The seeded bout as it comes, to its end: every message the announcer makes is looked at.
    for (int ms = 0; ms < 300000 && answer(g, "screen") == "Form1"; ms += 50) {
        g.run("wait 50\n");
        for (const auto& j : japanese_on_screen(g)) problems.push_back(j);
        const std::string line = g.get("Form1.Lbl_msg_0.caption");
        if (line.empty() || line == last) continue;
        last = line;
        ++lines;
        if (line.find(names[0]) == std::string::npos && line.find(names[1]) == std::string::npos)
            problems.push_back("names nobody: " + line);
    }
    EXPECT_EQ(answer(g, "screen"), "Form2");
    EXPECT_GT(lines, 3);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST(Language, TheWholeStoryInEnglishToTheEnding) {
    for (int level : {0, 1}) {
        EnglishGame g;
        if (level == 0) g.run("arrow Form3.UpD_lv down\n");
        g.run("click Form3.Btn_story\n");
        std::vector<std::string> problems;
        auto look = [&] {
            for (const auto& j : japanese_on_screen(g)) problems.push_back(j);
        };
        look();
        g.run("click Form4.Btn_enter\n");
        const char* titles[6] = {"Debut Bout",    "6-Round Bout",      "8-Round Bout",
                                 "10-Round Bout", "Japan Title Match", "World Title Match"};
        for (int step = 1; step <= 6; ++step) {
            look();
            EXPECT_EQ(g.get("Form5.Lbl_msg_0.caption"), titles[step - 1]);
            EXPECT_EQ(g.get("Form5.step"), std::to_string(step));
            // Three seconds of the pre-match screen, then the bout.
            g.run("wait 3000\n");
            if (step == 3) {
                // A lost bout on the way: RETRY and END, and the knock-out call, in English.
                test::lose_bout(g);
                look();
                EXPECT_EQ(g.get("Form1.Lbl_msg_0.caption").find("Tsugane Hiyo's"), 0u);
                g.run("click Form1.Btn_retry\n");
                look();
                g.run("wait 3000\n");
            }
            test::win_bout(g);
            look();
        }
        EXPECT_EQ(g.get("Form5.Lbl_msg_0.caption"), "A New Champion!");
        g.run("wait 3000\n");
        look();
        EXPECT_EQ(g.get("Form5.Lbl_msg_0.caption"), level == 0 ? "Easy Mode Cleared" : "");
        g.run("wait 9000\n");
        EXPECT_EQ(answer(g, "screen"), "Form3");
        EXPECT_TRUE(problems.empty()) << "level " << level << ::testing::PrintToString(problems);
    }
}

// The same bout twice from one seed, once with the language switched to and fro in the middle.
TEST(Language, SwitchingMidBoutChangesTheMessageAtOnceAndNothingElse) {
    auto run = [](bool switching, std::string& during) {
        auto g = test::started_bout(4, 0);
        g->run(test::jab_for_the_player + "wait 3000\nclick Form1.Lbl_tgt_1\n");
        const std::string before = g->get("Form1.Lbl_msg_0.caption");
        if (switching) {
            g->run("key l\n");
            during = g->get("Form1.Lbl_msg_0.caption");
            EXPECT_EQ(g->get("app.language"), "en");
            EXPECT_EQ(g->get("Form1.Lbl_msg_1.caption"), "Ｈ　Ｉ　Ｔ　！");
            g->run("wait 700\nkey l\n");
            EXPECT_EQ(g->get("app.language"), "ja");
        } else {
            g->run("wait 700\n");
        }
        g->run("wait 20000\n");
        std::string state = answer(*g, "sounds") + answer(*g, "time");
        for (const char* t :
             {"Tmr_clr", "Tmr_cls", "Tmr_target_0_on", "Tmr_target_1_on", "Tmr_tgt_0_off",
              "Tmr_tgt_1_off", "Tmr_move_0_off", "Tmr_move_1_off", "Tmr_finish"}) {
            state += g->get(std::string("Form1.") + t + ".enabled") +
                     g->get(std::string("Form1.") + t + ".interval");
        }
        for (const char* v : {"hp[0]", "hp[1]", "pos[0]", "pos[1]", "gap", "rush[0]", "atk"})
            state += g->get(std::string("Form1.") + v) + ",";
        state += g->get("Form1.Lbl_msg_0.caption") + g->get("Form1.Lbl_msg_1.caption");
        EXPECT_EQ(before, "Kokko Mahiroのジャブ");
        return state;
    };
    std::string during;
    const std::string plain = run(false, during);
    const std::string switched = run(true, during);
    EXPECT_EQ(during, "Kokko Mahiro's jab");
    EXPECT_EQ(switched, plain);
}

TEST(Language, TheSettingTheKeyAndTheStartOption) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("brellon-lang-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.toml";
    auto read = [&] {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    {
        // Unset, the start's language; the key chooses and the choice is written.
        drive::Driver d(test::test_pictures(), 1, std::cout, nullptr, dir);
        d.shell().start_language("en", false);
        EXPECT_EQ(app::language(), "en");
        d.shell().set("muted", true);
        EXPECT_EQ(read().find("language"), std::string::npos);
        d.shell().key(ui::KeyPress{"l"});
        EXPECT_EQ(app::language(), "ja");
        EXPECT_NE(read().find("language = 'ja'"), std::string::npos) << read();
    }
    {
        // The settings beat the start's language; a forced one beats the settings until the
        // player switches.
        drive::Driver d(test::test_pictures(), 1, std::cout, nullptr, dir);
        d.shell().start_language("en", false);
        EXPECT_EQ(app::language(), "ja");
        d.shell().start_language("en", true);
        EXPECT_EQ(app::language(), "en");
        d.shell().key(ui::KeyPress{"l", false, false, false, true});  // held: no switch
        EXPECT_EQ(app::language(), "en");
        d.shell().key(ui::KeyPress{"l"});
        EXPECT_EQ(app::language(), "ja");
        EXPECT_EQ(d.shell().settings().word("language"), "ja");
    }
    {
        std::ofstream(file) << "language = \"fr\"\n";
        drive::Driver d(test::test_pictures(), 1, std::cout, nullptr, dir);
        EXPECT_EQ(d.shell().settings().word("language"), "");
    }
    app::use_language("ja");
    std::filesystem::remove_all(dir);
}

TEST(Language, HelpAndPauseMenuInEnglishAlone) {
    EnglishGame g;
    const auto lines = g.driver().shell().help_lines();
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
        // The bilingual sign's English and the catalogue's agree.
        EXPECT_EQ(l.shown, l.en) << l.ja;
        EXPECT_FALSE(l.shown.empty());
    }
    // The pause menu in English alone, and in Japanese once the language is back.
    g.run("key p\n");
    auto menu = [&] {
        const app::MenuView v = g.driver().shell().menu().view(640, 480);
        std::vector<std::string> texts{v.title};
        for (const auto& item : v.items) texts.push_back(item.label);
        return texts;
    };
    EXPECT_EQ(menu(), (std::vector<std::string>{"Paused", "Resume", "Options", "Help (F1)",
                                                "Quit the game"}));
    app::use_language("ja");
    EXPECT_EQ(menu(), (std::vector<std::string>{"一時停止", "再開", "設定", "ヘルプ（F1）",
                                                "ゲームを終了"}));
    EXPECT_EQ(g.driver().shell().help_lines()[1].shown, g.driver().shell().help_lines()[1].ja);
}

}  // namespace
