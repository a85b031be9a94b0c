/*
 * Loads every game picture through the given loader and checks each against its kind's fixed size.
 * A kind with one picture reads pics/NAME.png; the others read pics/NAME_0.png and on, one per
 * array slot. The first failure stops the load and leaves its path and reason in the error.
 */
#include "app/pictures.h"

namespace app {

namespace {

bool load_one(const ImageLoader& load, const std::string& name, const PictureKind& kind,
              ui::Image& out, std::string& error) {
    const int w = kind.width, h = kind.height;
    const std::string path = "pics/" + name + ".png";
    ui::LoadedImage r = load(path);
    if (!r.ok) {
        error = path + ": " + r.error;
        return false;
    }
    // For example, "pics/title.png: the picture is 320 x 240, not 640 x 480".
    if (r.image.width() != w || r.image.height() != h) {
        error = path + ": the picture is " + std::to_string(r.image.width()) + " x " +
                std::to_string(r.image.height()) + ", not " + std::to_string(w) + " x " +
                std::to_string(h);
        return false;
    }
    out = std::move(r.image);
    return true;
}

// Every picture of a kind with more than one, in file order.
template <std::size_t N>
bool load_all(const ImageLoader& load, const PictureKind& kind, std::array<ui::Image, N>& out,
              std::string& error) {
    static_assert(N > 1);
    for (std::size_t i = 0; i < N; ++i) {
        // The brackets make "_" + std::to_string(i) a std::string before it meets the const char*
        // name, giving "chr_0", "chr_1" and on.
        if (!load_one(load, kind.name + ("_" + std::to_string(i)), kind, out[i], error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

PicturesLoad load_pictures(const ImageLoader& load) {
    PicturesLoad r;
    Pictures& p = r.pictures;
    // && stops at the first failure. Pictures loaded before it are kept, and the ones after it
    // stay default.
    r.ok = load_one(load, kTitlePicture.name, kTitlePicture, p.title, r.error) &&
           load_one(load, kEndingPicture.name, kEndingPicture, p.ending, r.error) &&
           load_all(load, kPortraits, p.chr, r.error) &&
           load_all(load, kTechniquePictures, p.waza, r.error) &&
           load_all(load, kRingFigures, p.ring, r.error);
    return r;
}

}  // namespace app
