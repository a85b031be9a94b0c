// Every caption the game shows, measured in the game's own typeface against the room its
// control gives it: none runs past, and only the few that would are drawn smaller.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/text.h"
#include "fixture.h"
#include "platform/font.h"
#include "platform/text_fit.h"
#include "screens/story.h"
#include "ui/form.h"
#include "ui/text_room.h"

namespace {

bool has_caption(const ui::Control& c) {
    switch (c.kind()) {
        case ui::ControlKind::label:
        case ui::ControlKind::button:
        case ui::ControlKind::speed_button:
        case ui::ControlKind::panel:
            return !app::shown(c).empty();
        default:
            return false;
    }
}

struct Measure {
    platform::FontSet fonts;
    // "Form.Control \"caption\" 12->11" for each caption drawn smaller than its own size.
    std::set<std::string> shrunk;

    void form(const ui::Form& f, const std::string& state) {
        for (const auto& owned : f.controls()) {
            const ui::Control& c = *owned;
            if (!c.showing() || !has_caption(c)) continue;
            // What the player reads, in the language shown.
            const std::string text = app::shown(c);
            const ui::Size room = ui::caption_room(f, c);
            const ui::Font font = platform::fit_caption(fonts, c.font(), text, room);
            const ui::Size drawn = platform::measure_text(fonts, font.size, font.bold, text);
            const std::string what = f.name() + "." + c.name() + " \"" + text + "\"";
            ASSERT_GT(drawn.w, 0) << what;
            EXPECT_LE(drawn.w, room.w) << what << " at " << state;
            EXPECT_LE(drawn.h, room.h) << what << " at " << state;
            if (font.size != c.font().size) {
                shrunk.insert(what + " " + std::to_string(c.font().size) + "->" +
                              std::to_string(font.size));
            }
            // At a zoom the text is drawn anew at that times the size, and fits as well.
            for (int z : {2, 3}) {
                ui::Font big = c.font();
                big.size *= z;
                const ui::Size big_room{room.w * z, room.h * z};
                const ui::Font f = platform::fit_caption(fonts, big, text, big_room);
                const ui::Size d = platform::measure_text(fonts, f.size, f.bold, text);
                EXPECT_LE(d.w, big_room.w) << what << " at zoom " << z;
                EXPECT_LE(d.h, big_room.h) << what << " at zoom " << z;
            }
        }
    }
    void shown(test::Game& g, const std::string& state) {
        for (ui::Form* f : g.driver().app().visible_forms()) form(*f, state);
    }
};

// Every screen of the game in `language`: the menus, six bouts, the story to its ending.
void walk(Measure& m, const std::string& language) {
    const auto speak = [&](test::Game& g) { g.driver().shell().start_language(language, true); };
    {
        test::Game g;
        speak(g);
        m.shown(g, "the title");
        g.run("arrow Form3.UpD_lv down\n");
        m.shown(g, "EASY");
        g.run("arrow Form3.UpD_lv up\narrow Form3.UpD_lv up\n");
        m.shown(g, "HARD");
        g.run("click Form3.Btn_story\n");
        m.shown(g, "the edit screen");
        g.run("click Form4.Btn_return\nclick Form3.Btn_vs\n");
        m.shown(g, "the VS screen");
        g.run("click Form2.Button3\nclick Form2.Spb_cp\nclick Form2.Button7\n");
        m.shown(g, "the VS screen with both boxers");
    }
    for (int p = 0; p < 6; ++p) {
        auto g = test::started_bout(p, (p + 1) % 6);
        speak(*g);
        m.shown(*g, "a bout's start");
        for (int ms = 0; ms < 20000; ms += 1000) {
            g->run("wait 1000\n");
            m.shown(*g, "a bout at " + std::to_string(ms));
        }
    }
    // Every stage of the story, and its ending on EASY.
    test::Game g;
    speak(g);
    g.run("arrow Form3.UpD_lv down\nclick Form3.Btn_story\nclick Form4.Btn_enter\n");
    screens::StoryScreen& story = g.driver().game().story();
    for (int step = 1; step <= 8; ++step) {
        story.step = step - 1;
        g.driver().app().run([&] { story.story_step(); });
        m.form(story, "story step " + std::to_string(step));
    }
    app::use_language("ja");
}

TEST(CaptionFit, EveryCaptionFitsItsControlInTheGamesTypeface) {
    Measure m;
    ASSERT_EQ(m.fonts.error(), "") << "the game's typeface is needed to measure its texts";
    walk(m, "ja");

    // Exactly these run past their controls in the design size; every other text keeps it.
    // The edit screen's labels have 16 px before their number boxes: only 9 px letters fit.
    const std::set<std::string> expected = {
        "Form1.Label20 \"& Defence\" 12->11",
        "Form2.Label23 \"OUTBOXER:距離を取って闘う\" 12->11",
        "Form3.Lbl_lv \"NORMAL\" 12->11",
        "Form4.Label11 \"HP:\" 12->9",
        "Form4.Label2 \"OT:\" 12->9",
        "Form4.Label3 \"FW:\" 12->9",
        "Form4.Label4 \"DF:\" 12->9",
        "Form4.Label7 \"AG:\" 12->9",
        "Form5.Lbl_msg_1 \"Tsugane「相手ならへんよ、弱すぎて。ＫＯは当たり前や」\" 13->12",
    };
    EXPECT_EQ(m.shrunk, expected);
}

// In English the same, and none of the translated texts is drawn smaller: only the captions
// that read the same in both languages.
TEST(CaptionFit, EveryEnglishCaptionFitsAsWell) {
    Measure m;
    ASSERT_EQ(m.fonts.error(), "") << "the game's typeface is needed to measure its texts";
    walk(m, "en");
    const std::set<std::string> expected = {
        "Form1.Label20 \"& Defence\" 12->11", "Form3.Lbl_lv \"NORMAL\" 12->11",
        "Form4.Label11 \"HP:\" 12->9",        "Form4.Label2 \"OT:\" 12->9",
        "Form4.Label3 \"FW:\" 12->9",         "Form4.Label4 \"DF:\" 12->9",
        "Form4.Label7 \"AG:\" 12->9",
    };
    EXPECT_EQ(m.shrunk, expected);
}

}  // namespace
