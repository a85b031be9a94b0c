// Every English text fits where it is shown at its own size, at every zoom, measured in the
// game's own typeface against the room its control gives it (ui::caption_room): the controls as
// designed, every announcer line for every boxer, every screen of the story, the help and the
// pause menu. None needs the smaller size the renderer falls back on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/roster.h"
#include "app/shell.h"
#include "app/text.h"
#include "fixture.h"
#include "platform/font.h"
#include "platform/text_fit.h"
#include "ui/form.h"
#include "ui/text_room.h"

namespace {

class EnglishFit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts_.problem().empty()) GTEST_SKIP() << fonts_.problem();
        g_.driver().shell().start_language("en", true);
    }
    void TearDown() override { app::use_language("ja"); }

    int width(const std::string& text, const ui::Font& font) {
        const ui::Size s = platform::measure_text(fonts_, font.size, font.bold, text);
        if (s.w <= 0) ADD_FAILURE() << "cannot measure \"" << text << "\"";
        return s.w;
    }

    void check(const ui::Control& c) {
        const std::string shown = app::shown(c);
        // Numbers, marks and names read the same in every language and are drawn as always.
        if (shown.empty() || shown == c.caption()) return;
        const ui::Size room = ui::caption_room(c.form(), c);
        for (int zoom : {1, 2, 3}) {
            const int w = width(shown, {c.font().size * zoom, c.font().bold});
            if (w > room.w * zoom) {
                misfits_.push_back(c.form().name() + "." + c.name() + " \"" + shown + "\" " +
                                   std::to_string(w) + " px in " + std::to_string(room.w * zoom) +
                                   " at zoom " + std::to_string(zoom));
            }
        }
    }

    void check_shown_forms() {
        for (ui::Form* f : g_.driver().app().visible_forms()) {
            for (const auto& c : f->controls()) {
                if (c->showing()) check(*c);
            }
        }
    }

    platform::FontSet fonts_;
    test::Game g_;
    std::vector<std::string> misfits_;
};

TEST_F(EnglishFit, EveryControlAsDesigned) {
    for (ui::Form* f : g_.driver().app().forms()) {
        for (const auto& c : f->controls()) check(*c);
    }
    EXPECT_TRUE(misfits_.empty()) << ::testing::PrintToString(misfits_);
}

TEST_F(EnglishFit, EveryAnnouncerLineForEveryBoxer) {
    ui::Control& line = *g_.driver().app().find_form("Form1")->find_control("Lbl_msg_0");
    std::vector<std::string> names(std::begin(app::kRosterNames), std::end(app::kRosterNames));
    names.insert(names.end(), std::begin(app::kOwnNames), std::end(app::kOwnNames));
    const char* punches[] = {"ジャブ", "ストレート", "フック", "ボディ"};
    for (const std::string& name : names) {
        for (const char* punch : punches) {
            for (const char* format : {"%1$sの%2$s", "%1$sの%2$sで"}) {
                line.set_caption(format, {name, punch});
                check(line);
            }
        }
        for (const char* format :
             {"%1$sが接近した", "%1$sが距離を取った", "%1$s、体勢を入れ替えた"}) {
            line.set_caption(format, {name});
            check(line);
        }
    }
    EXPECT_TRUE(misfits_.empty()) << ::testing::PrintToString(misfits_);
}

TEST_F(EnglishFit, EveryScreenOfTheStory) {
    for (int level : {0, 1}) {
        if (level == 0) g_.run("arrow Form3.UpD_lv down\n");
        g_.run("click Form3.Btn_story\n");
        check_shown_forms();
        g_.run("click Form4.Btn_enter\n");
        for (int step = 1; step <= 6; ++step) {
            check_shown_forms();
            g_.run("wait 3000\n");
            test::win_bout(g_);
        }
        for (int step = 7; step <= 10; ++step) {
            check_shown_forms();
            g_.run("wait 3000\n");
        }
    }
    EXPECT_TRUE(misfits_.empty()) << ::testing::PrintToString(misfits_);
}

TEST_F(EnglishFit, TheHelpAndThePauseMenu) {
    // The help's lines start 10 px into the sign; the pause menu's texts fit their items.
    const ui::Rect help = app::Shell::help_rect(640, 480);
    for (const auto& l : g_.driver().shell().help_lines()) {
        if (width(l.shown, {12, false}) > help.right - help.left - 20) misfits_.push_back(l.shown);
    }
    // Each page of the menu as it is reached: the first, the options, the question.
    for (const char* reach : {"key p\n", "key down\nkey enter\n", "key up\nkey up\nkey enter\n"}) {
        g_.run(reach);
        const app::MenuView v = g_.driver().shell().menu().view(640, 480);
        if (width(v.title, {v.title_size, true}) > v.panel.right - v.panel.left - 16) {
            misfits_.push_back(v.title);
        }
        if (width(v.line, {app::MenuView::text_size, false}) >
            v.line_rect.right - v.line_rect.left) {
            misfits_.push_back(v.line);
        }
        for (const auto& item : v.items) {
            // A focused item's words are bold, the widest they get.
            const int w = item.rect.right - item.rect.left;
            const int room = item.setting ? w - app::MenuView::value_width - 14 : w - 8;
            if (width(item.label, {app::MenuView::text_size, true}) > room) {
                misfits_.push_back(item.label);
            }
        }
    }
    EXPECT_TRUE(misfits_.empty()) << ::testing::PrintToString(misfits_);
}

}  // namespace
