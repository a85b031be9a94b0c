// Zoom and fullscreen: the first zoom for a display, where a window pixel lands on the form, and
// the shell's keys that change them.
#include "app/display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell.h"
#include "fixture.h"
#include "ui/form.h"
#include "ui/zoom.h"

namespace {

TEST(Zoom, TheFirstZoomIsTheLargestWithin90PercentOfTheDisplay) {
    struct Case {
        ui::Size area;
        int percent, zoom;
    };
    const Case cases[] = {
        {{1280, 1024}, 90, 1},  {{1920, 1080}, 90, 2},
        {{3840, 2160}, 90, 4},  {{2560, 1440}, 90, 2},  // 3 is 1440 px tall
        {{1440, 1080}, 90, 2},   // 1280 x 960 is exactly 90 % of 1422 x 1067: fits
        {{1422, 1066}, 90, 1},   // a pixel short
        {{800, 600}, 90, 1},     // never below 1, even where 1 does not fit
        {{1920, 1440}, 100, 3},  // the whole area for the keys
        {{1920, 1439}, 100, 2}, {{20000, 20000}, 100, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::largest_zoom({640, 480}, c.area, c.percent), c.zoom)
            << c.area.w << "x" << c.area.h << " at " << c.percent << "%";
    }
}

// At every zoom, in a window and centred in a 1920 x 1080 fullscreen: the first and the last
// output pixel of a control's blocks are on it, the pixel beyond is not, the bars are nothing.
TEST(Zoom, AWindowPixelIsOnTheFormPixelWhoseBlockHoldsIt) {
    test::Game g;
    const ui::Form& title = *g.driver().app().find_form("Form3");
    const ui::Control* vs = title.find_control("Btn_vs");
    const ui::Rect r = title.client_rect(*vs);
    const ui::Size form{640, 480};
    for (int z = 1; z <= 4; ++z) {
        const ui::Viewport views[] = {ui::zoomed_viewport(form, {640 * z, 480 * z}, z),
                                      ui::zoomed_viewport(form, {1920, 1080}, z)};
        for (const ui::Viewport& v : views) {
            SCOPED_TRACE("zoom " + std::to_string(z) + " at " + std::to_string(v.x));
            auto at = [&](int x, int y) -> const ui::Control* {
                const auto p = ui::to_form(v, form, {x, y});
                return p ? title.control_at(p->x, p->y) : nullptr;
            };
            const int x0 = v.x + r.left * z, y0 = v.y + r.top * z;
            const int x1 = v.x + r.right * z - 1, y1 = v.y + r.bottom * z - 1;
            EXPECT_EQ(at(x0, y0), vs);
            EXPECT_EQ(at(x1, y1), vs);
            EXPECT_NE(at(x1 + 1, y1), vs);
            EXPECT_NE(at(x0, y0 - 1), vs);
            EXPECT_EQ(ui::to_form(v, form, {v.x, v.y}), (ui::Point{0, 0}));
            EXPECT_EQ(ui::to_form(v, form, {v.x + v.w - 1, v.y + v.h - 1}), (ui::Point{639, 479}));
            EXPECT_FALSE(ui::to_form(v, form, {v.x + v.w, v.y}));
            EXPECT_FALSE(ui::to_form(v, form, {v.x, v.y + v.h}));
            EXPECT_FALSE(ui::to_form(v, form, {v.x - 1, v.y}));
            EXPECT_FALSE(ui::to_form(v, form, {v.x, v.y - 1}));
        }
    }
}

TEST(Zoom, FullscreenFitsIntegerOrSmooth) {
    const ui::Size form{640, 480};
    // 3840 x 2160: 4 times on bars, or 4.5 times stretched from the zoom-4 picture.
    EXPECT_EQ(ui::fitted_viewport(form, {3840, 2160}, false),
              (ui::Viewport{640, 120, 2560, 1920, 4}));
    EXPECT_EQ(ui::fitted_viewport(form, {3840, 2160}, true), (ui::Viewport{480, 0, 2880, 2160, 4}));
    // Wider than tall on a tall display: the width limits.
    EXPECT_EQ(ui::fitted_viewport(form, {1000, 2000}, true), (ui::Viewport{0, 625, 1000, 750, 1}));
    const ui::Viewport v = ui::fitted_viewport(form, {3840, 2160}, true);
    EXPECT_EQ(ui::to_form(v, form, {480 + 2879, 2159}), (ui::Point{639, 479}));
    EXPECT_FALSE(ui::to_form(v, form, {479, 1000}));
}

// A display that logs what it is told.
struct LoggingDisplay final : app::Display {
    ui::Size area;
    std::vector<std::string> log;
    explicit LoggingDisplay(ui::Size a) : area(a) {}
    ui::Size usable_area() const override { return area; }
    void show_zoom(int z) override { log.push_back("zoom " + std::to_string(z)); }
    void show_fullscreen(bool on, bool smooth) override {
        log.push_back(std::string(on ? "full" : "window") + (smooth ? " smooth" : ""));
    }
};

ui::KeyPress press(const char* name, bool repeat = false) {
    ui::KeyPress k = *ui::parse_key(name);
    k.repeat = repeat;
    return k;
}

TEST(ZoomKeys, StepWithinWhatFitsAndAreRemembered) {
    test::Game g;
    app::Shell& shell = g.driver().shell();
    LoggingDisplay d({1920, 1080});
    shell.attach_display(d);
    EXPECT_EQ(d.log, (std::vector<std::string>{"zoom 2"}));
    EXPECT_EQ(shell.settings().integer("zoom"), 0);  // chosen anew at each start until set
    shell.key(press("ctrl+equals"));                 // 3 would be 1440 px tall
    EXPECT_EQ(shell.zoom(), 2);
    shell.key(press("ctrl+minus"));
    shell.key(press("ctrl+minus", true));  // held: no second step
    shell.key(press("ctrl+minus"));        // never below 1
    EXPECT_EQ(shell.zoom(), 1);
    EXPECT_EQ(shell.settings().integer("zoom"), 1);
    EXPECT_EQ(d.log, (std::vector<std::string>{"zoom 2", "zoom 1"}));
    // Plain - and = are still the effects volume.
    shell.key(press("minus"));
    EXPECT_EQ(shell.settings().integer("effects_volume"), 90);
    EXPECT_EQ(shell.zoom(), 1);

    // A remembered zoom shows as far as the next display allows, and stays remembered.
    shell.set("zoom", std::int64_t{4});
    LoggingDisplay small({1024, 768});
    shell.attach_display(small);
    EXPECT_EQ(small.log, (std::vector<std::string>{"zoom 1"}));
    EXPECT_EQ(shell.settings().integer("zoom"), 4);
}

TEST(FullscreenKeys, ToggleOnceAPressAndEscapeOnlyLeaves) {
    test::Game g;
    app::Shell& shell = g.driver().shell();
    LoggingDisplay d({3840, 2160});
    shell.attach_display(d);
    struct Step {
        const char* key;
        bool repeat;
        bool fullscreen;  // after the key
    };
    const Step steps[] = {
        {"escape", false, false},    {"f11", false, true},       {"f11", true, true},
        {"escape", false, false},    {"alt+enter", false, true}, {"alt+enter", true, true},
        {"alt+enter", false, false},
    };
    for (const Step& s : steps) {
        shell.key(press(s.key, s.repeat));
        EXPECT_EQ(shell.fullscreen(), s.fullscreen) << s.key << (s.repeat ? " held" : "");
    }
    EXPECT_EQ(d.log, (std::vector<std::string>{"zoom 4", "full", "window", "full", "window"}));
    shell.set("fit", std::string("smooth"));
    shell.key(press("f11"));
    EXPECT_EQ(d.log.back(), "full smooth");
    EXPECT_TRUE(shell.settings().flag("fullscreen"));
}

// The Enter of Alt + Enter never presses the focused button; a plain Enter does.
TEST(FullscreenKeys, TheEnterOfAltEnterNeverReachesTheGame) {
    test::Game g;
    EXPECT_EQ(g.run("key alt+enter\nscreen\nget app.fullscreen\n"), "Form3\n1\n");
    EXPECT_EQ(g.run("key escape\nget app.fullscreen\nget app.zoom\n"), "0\n4\n");
    EXPECT_EQ(g.run("key ctrl+minus\nget app.zoom\nkey enter\nscreen\n"), "3\nForm2\n");
}

}  // namespace
