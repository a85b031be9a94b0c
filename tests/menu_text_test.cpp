// The pause menu's texts and drawing: each text has its English in the catalogue, and in either
// language fits the place the menu gives it, measured in the game's own typeface; the items are
// drawn where the view places them, which is where the mouse finds them.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/actions.h"
#include "app/help.h"
#include "app/menu.h"
#include "app/text.h"
#include "fixture.h"
#include "platform/font.h"
#include "platform/platform.h"

namespace {

// A text in a language: Japanese as written, or its English from the game's catalogue.
std::string in_language(const std::string& ja, bool en) {
    if (!en) return ja;
    app::set_catalogue_folder(BRELLON_BIN_DIR "/locale");
    return app::tr_in("en", ja);
}

TEST(MenuTexts, EveryTextHasItsEnglishWithItsPlaceForAName) {
    for (const auto& t : app::menu_texts()) {
        const std::string en = in_language(t, true);
        EXPECT_FALSE(en.empty()) << t;
        // A language names itself alike in both; every other text reads differently.
        if (t != "日本語" && t != "English") {
            EXPECT_NE(en, t);
        }
        EXPECT_EQ(t.find("%s") == std::string::npos, en.find("%s") == std::string::npos) << t;
    }
}

// Widths in client pixels at a zoom: the text drawn anew at the zoom's size, as it is shown.
class Measure {
public:
    explicit Measure(int zoom) : zoom_(zoom) {}
    int width(const std::string& s, int size, bool bold) {
        TTF_Font* f = fonts_.get(size * zoom_, bold);
        EXPECT_NE(f, nullptr) << fonts_.error();
        int w = 0, h = 0;
        if (f) TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return (w + zoom_ - 1) / zoom_;
    }

private:
    int zoom_;
    platform::FontSet fonts_;
};

// Every value a setting's box may show.
std::vector<std::string> shown_values(const app::SettingRow& row) {
    std::vector<app::SettingValue> values;
    switch (row.kind) {
        case app::SettingKind::flag:
            values = {true, false};
            break;
        case app::SettingKind::integer:
            for (double v = row.low; v <= row.high; v += row.step) {
                values.emplace_back(static_cast<std::int64_t>(v));
            }
            break;
        case app::SettingKind::decimal:
            for (double v = row.low; v <= row.high; v += row.step) values.emplace_back(v);
            break;
        case app::SettingKind::choice:
            for (auto c : row.choices) values.emplace_back(std::string(c));
            break;
        case app::SettingKind::key:
            for (const char* k : {"backspace", "apostrophe", "f12", "space", "enter", "delete",
                                  "home", "rightbracket", "w", "m"}) {
                values.emplace_back(std::string(k));
            }
            break;
        case app::SettingKind::button:
            for (auto b : app::pad_button_names()) values.emplace_back(std::string(b));
            break;
    }
    std::vector<std::string> out;
    for (const auto& v : values) out.push_back(app::menu_value_text(row.name, v));
    return out;
}

void fits_at(int zoom) {
    Measure m(zoom);
    test::Game g;
    const int text = app::MenuView::text_size;
    // The longest name a message may take in its "%s".
    std::string longest_label[2];
    for (int en = 0; en < 2; ++en) {
        for (const auto& row : app::setting_rows()) {
            const std::string l = in_language(app::menu_label(row.name), en);
            if (m.width(l, text, true) > m.width(longest_label[en], text, true)) {
                longest_label[en] = l;
            }
        }
    }
    // Each page as it is reached: the first, the options, the question.
    for (const char* reach : {"key p\n", "key down\nkey enter\n", "key up\nkey up\nkey enter\n"}) {
        g.run(reach);
        const app::MenuView v = g.driver().shell().menu().view(640, 480);
        for (int en = 0; en < 2; ++en) {
            SCOPED_TRACE((en ? "English: " : "Japanese: ") + v.title);
            const int panel_w = v.panel.right - v.panel.left;
            EXPECT_LE(m.width(in_language(v.title, en), v.title_size, true), panel_w - 16);
            const int line_w = v.line_rect.right - v.line_rect.left;
            EXPECT_LE(m.width(in_language(v.line, en), text, false), line_w) << v.line;
            for (const auto& item : v.items) {
                const int w = item.rect.right - item.rect.left;
                // A focused item's words are bold, the widest they get.
                const std::string label = in_language(item.label, en);
                const int room = item.setting ? w - app::MenuView::value_width - 14 : w - 8;
                EXPECT_LE(m.width(label, text, true), room) << label;
                if (!item.setting) continue;
                for (const auto& value : shown_values(*app::find_setting(item.name))) {
                    EXPECT_LE(m.width(in_language(value, en), text, false),
                              app::MenuView::value_width - 8)
                        << item.name << " " << value;
                }
            }
            // Messages show on the options page, a name in place of their "%s".
            if (v.items.size() < 8) continue;
            for (const auto& t : app::menu_texts()) {
                std::string s = in_language(t, en);
                if (const auto at = s.find("%s"); at != std::string::npos) {
                    s.replace(at, 2, longest_label[en]);
                }
                EXPECT_LE(m.width(s, text, true), line_w) << s;
            }
        }
    }
}

TEST(MenuTexts, EachFitsItsPlaceInBothLanguagesAtEachZoom) {
    for (int zoom = 1; zoom <= 3; ++zoom) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        fits_at(zoom);
    }
}

TEST(MenuDrawing, ItemsAreDrawnWhereTheViewPlacesThem) {
    test::Game g;
    g.run("key p\nkey down\nkey enter\nkey down\n");
    const app::MenuView v = g.driver().shell().menu().view(640, 480);
    const std::string path =
        ::testing::TempDir() + "brellon_menu_" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(g.run("shot " + path + "\n"), "");
    const ui::LoadedImage shot = platform::load_png(path);
    std::remove(path.c_str());
    ASSERT_TRUE(shot.ok) << shot.error;
    const ui::Image& img = shot.image;
    int focused = 0;
    for (const auto& item : v.items) {
        SCOPED_TRACE(item.name);
        const ui::Rect& r = item.rect;
        // The row's left end, clear of its words; the middle of its value box; the ring.
        const ui::Color ground = item.focused ? ui::clNavy : ui::clBtnFace;
        EXPECT_EQ(img.pixel(r.left + 3, r.top + 3), ground);
        if (item.setting) {
            const int value_left = r.right - app::MenuView::value_width;
            EXPECT_EQ(img.pixel(value_left + 3, r.top + 4), 0xFFFFFFu);
            EXPECT_EQ(img.pixel(value_left - 3, r.top + 3), ground);
        }
        const ui::Color ring = img.pixel(r.left - 1, (r.top + r.bottom) / 2);
        EXPECT_EQ(ring == 0xFFFF00u, item.focused);
        focused += item.focused;
    }
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(img.pixel(v.panel.left + 4, v.panel.top + 4), ui::clBtnFace);
}

}  // namespace
