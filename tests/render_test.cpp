// Forms drawn offscreen, read back from the PNG and checked pixel by pixel.
#include "platform/render.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

// The shade the raised panel's bottom-right bevel is expected to have.
constexpr ui::Color shadow = 0x808080;

// Everything a form needs to be drawn without a window: a virtual clock, recorded audio, a seeded
// random and the application; only the client size is set.
struct Drawn {
    ui::VirtualClock clock;
    ui::RecordingAudio audio{clock};
    ui::Random random{1};
    ui::Application app{clock, audio, random};
    ui::Form form{app, "F"};

    Drawn(int w, int h) {
        form.set_client_width(w);
        form.set_client_height(h);
    }

    // Writes the form to a temporary PNG named with the process id, reads it back and deletes it;
    // the picture read back must measure the client size times zoom, e.g. 160 x 100 at zoom 2
    // gives 320 x 200.
    ui::Image save(int zoom = 1, bool strong_focus = false) {
        const std::string path =
            ::testing::TempDir() + "brellon_render_" + std::to_string(getpid()) + ".png";
        const std::string error =
            platform::save_form_png(form, path, nullptr, nullptr, strong_focus, zoom);
        EXPECT_EQ(error, "");
        ui::LoadedImage back = platform::load_png(path);
        // Removed whether or not the load worked.
        std::remove(path.c_str());
        EXPECT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.image.width(), form.client_width() * zoom);
        EXPECT_EQ(back.image.height(), form.client_height() * zoom);
        return back.image;
    }
};

// A picture whose every pixel differs from its neighbours and from the ground.
void paint_known(ui::Image& img) {
    // Red steps by 10 along x and green by 20 along y, so in a small picture no two pixels match;
    // e.g. (2, 1) is rgb(21, 22, 7).
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            img.set_pixel(x, y, ui::rgb(10 * x + 1, 20 * y + 2, 7));
        }
    }
}

TEST(Render, PanelPictureAndProgressBar) {
    Drawn d(160, 100);
    auto& panel = d.form.add<ui::Panel>("P", nullptr, 10, 10, 60, 40);
    panel.set_color(0x336699);
    // Reaches 2 px past the panel's right edge: those columns are clipped away.
    auto& pic = d.form.add<ui::Picture>("I", &panel, 56, 5, 6, 3);
    paint_known(pic.draw());
    auto& bar = d.form.add<ui::ProgressBar>("B", nullptr, 10, 60, 102, 14);
    bar.set_position(50);
    // A magenta panel over the whole form that is hidden; the last loop asserts no magenta pixel,
    // so hidden controls must not be drawn.
    auto& hidden = d.form.add<ui::Panel>("H", nullptr, 0, 0, 160, 100);
    hidden.set_color(0xFF00FF);
    hidden.hide();
    d.form.add<ui::Memo>("M", nullptr, 0, 0, 160, 100, std::vector<std::string>{"x"});

    const ui::Image img = d.save();
    EXPECT_EQ(img.pixel(150, 5), ui::clBtnFace);
    EXPECT_EQ(img.pixel(20, 40), 0x336699u);
    // The panel spans x 10 to 69 and y 10 to 49; its corners show the bevel.
    EXPECT_EQ(img.pixel(10, 10), ui::clWhite);  // raised: lit top-left
    EXPECT_EQ(img.pixel(69, 49), shadow);       // and shaded bottom-right
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(img.pixel(66 + x, 15 + y), pic.canvas().pixel(x, y)) << x << "," << y;
        }
        EXPECT_EQ(img.pixel(70, 15 + y), ui::clBtnFace);
        EXPECT_EQ(img.pixel(71, 15 + y), ui::clBtnFace);
    }
    // The blocks fill the inner 98 px from x = 12 up to half of them.
    EXPECT_EQ(img.pixel(12, 67), ui::clNavy);
    EXPECT_EQ(img.pixel(60, 67), ui::clNavy);
    EXPECT_EQ(img.pixel(61, 67), ui::clBtnFace);
    EXPECT_EQ(img.pixel(100, 67), ui::clBtnFace);
    for (ui::Color c : img.pixels()) ASSERT_NE(c & 0xFFFFFF, 0xFF00FFu);
}

// Starts inverted, so the first hit sets all four sides; right stays -1 while nothing has been
// found.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

// Where `c` occurs, and whether anything but `c` and the ground does.
Box find_colour(const ui::Image& img, ui::Color c, bool* other) {
    Box b;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const ui::Color p = img.pixel(x, y);
            if (p == c) {
                b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x),
                     std::max(b.bottom, y)};
            } else if (p != ui::clBtnFace) {
                *other = true;
            }
        }
    }
    return b;
}

TEST(Render, SmallTextIsCrispAndPlaced) {
    struct Case {
        const char* text;
        bool centred;
        // With width 0 the height is 0 too, and the label takes its size from its caption.
        int width;  // 0: the label sizes itself
    };
    const Case cases[] = {
        {"Ｆ　Ｉ　Ｇ　Ｈ　Ｔ　！", false, 0},
        {"△○☆⇔", true, 200},
        {"NORMAL", false, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Drawn d(200, 40);
        auto& label = d.form.add<ui::Label>("L", nullptr, 7, 9, c.width, c.width ? 20 : 0);
        label.set_caption(c.text);
        label.centred = c.centred;
        label.set_font({12, false, ui::clRed});
        bool other = false;
        const Box b = find_colour(d.save(), ui::clRed, &other);
        ASSERT_FALSE(b.empty());
        // Only red and ground may appear: any blended shade would come from smoothing.
        EXPECT_FALSE(other) << "12 px text is drawn without smoothing";
        EXPECT_GE(b.top, 9);
        // The glyphs must lie between the label's top at y 9 and 16 px below it.
        EXPECT_LE(b.bottom, 9 + 16);
        if (c.centred) {
            // Centred in a 200 px label at x 7, the ink's middle must be within 2 px of 107.
            EXPECT_NEAR((b.left + b.right) / 2, 7 + c.width / 2, 2);
        } else {
            EXPECT_GE(b.left, 7);
            EXPECT_LE(b.left, 9);
        }
    }
}

// Everything but text, zoomed: each z x z block is the zoom-1 pixel, bevels and dots included.
TEST(Render, ZoomedPicturesAreExactBlocks) {
    Drawn d(120, 80);
    auto& panel = d.form.add<ui::Panel>("P", nullptr, 4, 4, 60, 40);
    panel.set_color(0x336699);
    paint_known(d.form.add<ui::Picture>("I", &panel, 3, 5, 7, 5).draw());
    d.form.add<ui::ProgressBar>("B", nullptr, 4, 50, 50, 12).set_position(70);
    d.form.add<ui::UpDown>("U", nullptr, 80, 10, 16, 24, 0, 2, 1);
    auto& button = d.form.add<ui::Button>("K", nullptr, 70, 44, 40, 25);
    d.form.set_focus(&button);
    const ui::Image one = d.save(1);
    for (int z : {2, 3}) {
        const ui::Image big = d.save(z);
        for (int y = 0; y < big.height(); ++y) {
            for (int x = 0; x < big.width(); ++x) {
                // At zoom 3, pixels 0 to 2 on each axis map to zoom-1 pixel 0, and so on.
                ASSERT_EQ(big.pixel(x, y), one.pixel(x / z, y / z))
                    << "zoom " << z << " at " << x << "," << y;
            }
        }
    }
}

// A label at zoom 2 is drawn with the 24 px font: not the zoom-1 text with its pixels doubled,
// yet in the same place at twice the size.
TEST(Render, ZoomedTextIsDrawnAnew) {
    Drawn d(120, 30);
    auto& label = d.form.add<ui::Label>("L", nullptr, 6, 5, 0, 0);
    label.set_caption("NORMAL 強");
    label.set_font({12, false, ui::clBlack});
    const ui::Image one = d.save(1);
    const ui::Image two = d.save(2);
    bool other = false;
    const Box b1 = find_colour(one, ui::clBlack, &other);
    const Box b2 = find_colour(two, ui::clBlack, &other);
    ASSERT_FALSE(b1.empty());
    ASSERT_FALSE(b2.empty());
    // Counts pixels whose ink differs from the zoom-1 picture doubled; a count over 100 shows the
    // text was drawn again at the larger size.
    int differ = 0;
    for (int y = 0; y < two.height(); ++y) {
        for (int x = 0; x < two.width(); ++x) {
            const bool ink2 = two.pixel(x, y) != ui::clBtnFace;
            const bool ink1 = one.pixel(x / 2, y / 2) != ui::clBtnFace;
            if (ink1 != ink2) ++differ;
        }
    }
    EXPECT_GT(differ, 100) << "the zoom-2 text is the zoom-1 text doubled";
    // Place and width are only near double, since a 24 px font does not scale exactly.
    EXPECT_NEAR(b2.left, 2 * b1.left, 2);
    EXPECT_NEAR(b2.top, 2 * b1.top, 3);
    EXPECT_NEAR(b2.right - b2.left, 2 * (b1.right - b1.left), 6);
}

TEST(Render, PictureChangeReachesTheNextFrame) {
    Drawn d(8, 8);
    auto& pic = d.form.add<ui::Picture>("I", nullptr, 2, 2, 4, 4);
    pic.draw().fill(ui::clBlue);
    // Draws straight onto an 8 x 8 surface through a software renderer, with no PNG; at() indexes
    // by pitch / 4 since each pixel is four bytes, and masks off the top byte.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(s, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr);
    auto at = [s](int x, int y) {
        return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF;
    };
    {
        // The painter lives in its own scope, so it is destroyed while the renderer is still
        // alive.
        platform::FormRenderer painter(r);
        painter.draw(d.form);
        SDL_RenderFlush(r);
        EXPECT_EQ(at(3, 3), ui::clBlue);
        // The picture sits at (2, 2), so its pixel (1, 1) is form pixel (3, 3); (4, 3) staying
        // blue shows only the changed pixel moved.
        pic.draw().set_pixel(1, 1, ui::clRed);
        painter.draw(d.form);
        SDL_RenderFlush(r);
        EXPECT_EQ(at(3, 3), ui::clRed);
        EXPECT_EQ(at(4, 3), ui::clBlue);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}

// After keyboard or pad use the focused button wears a black-yellow-black ring in the gap around
// it; until then every pixel is as the dotted focus alone draws it.
TEST(Render, AStrongFocusRingsTheFocusedControlOnly) {
    Drawn d(60, 40);
    auto& b = d.form.add<ui::Button>("B", nullptr, 10, 10, 40, 20);
    d.form.show();
    d.form.set_focus(&b);
    const ui::Image plain = d.save();
    const ui::Image strong = d.save(1, true);
    EXPECT_EQ(plain.pixel(6, 6), ui::clBtnFace);
    // Button at x 10 to 49 and y 10 to 29; the ring is black at (6, 6) and (9, 20), yellow at (7,
    // 20) and (8, 20), black at (53, 33), all in the gap outside it.
    EXPECT_EQ(strong.pixel(6, 6), ui::clBlack);
    EXPECT_EQ(strong.pixel(7, 20), 0xFFFF00u);
    EXPECT_EQ(strong.pixel(8, 20), 0xFFFF00u);
    EXPECT_EQ(strong.pixel(9, 20), ui::clBlack);
    EXPECT_EQ(strong.pixel(53, 33), ui::clBlack);
    // Inside the button the strong picture must match the plain one pixel for pixel.
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 50; ++x)
            ASSERT_EQ(strong.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
    }
    // With no control focused, the strong flag draws no ring.
    d.form.set_focus(nullptr);
    EXPECT_EQ(d.save(1, true).pixel(6, 6), ui::clBtnFace);
}

TEST(Render, UnwritablePathIsReported) {
    Drawn d(4, 4);
    // Default arguments; the error text must name the path that could not be written.
    const std::string error = platform::save_form_png(d.form, "/nonexistent-folder/x.png");
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

}  // namespace
