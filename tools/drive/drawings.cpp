/*
 * Builds an app::Pictures of synthetic images: flat title and ending backgrounds, plus portrait,
 * technique and ring cells drawn by one pattern that differ only in ground colour. Each cell shows
 * the four key colours in a row near its top-left, one set corner pixel and two edge strips
 * running from y = 20 down.
 */
#include "drawings.h"

#include "view/key_colours.h"

namespace drive {

namespace {

ui::Image cell(const app::PictureKind& kind, ui::Color ground) {
    const int w = kind.width, h = kind.height;
    ui::Image img(w, h, ground);
    for (int i = 0; i < 4; ++i) {
        const ui::Color key = view::kKeyColours[i];
        img.fill_rect({4 + 6 * i, 4, 8 + 6 * i, 8}, key, key);
    }
    img.set_pixel(0, 0, 0x0000FE);
    img.fill_rect({0, 20, 1, h}, 0x404040, 0x404040);
    img.fill_rect({w - 1, 20, w, h}, 0x808080, 0x808080);
    return img;
}

}  // namespace

app::Pictures test_drawings() {
    app::Pictures p;
    p.title = ui::Image(app::kTitlePicture.width, app::kTitlePicture.height, 0x101010);
    p.ending = ui::Image(app::kEndingPicture.width, app::kEndingPicture.height, 0x202040);
    for (int i = 0; i < 8; ++i) p.chr[i] = cell(app::kPortraits, ui::rgb(200, 200, 10 * i));
    for (int i = 0; i < 4; ++i)
        p.waza[i] = cell(app::kTechniquePictures, ui::rgb(255, 255, 170 + i));
    for (int i = 0; i < 4; ++i) p.ring[i] = cell(app::kRingFigures, i == 0 ? 0x000000 : 0xFF0000);
    return p;
}

}  // namespace drive
