#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/picture_sizes.h"
#include "ui/image.h"

namespace app {

// Every picture of every screen, loaded once at start-up; the sizes are in picture_sizes.h.
struct Pictures {
    ui::Image title;
    ui::Image ending;
    std::array<ui::Image, kPortraits.count> chr;
    std::array<ui::Image, kTechniquePictures.count> waza;
    std::array<ui::Image, kRingFigures.count> ring;
};

struct PicturesLoad {
    bool ok = false;
    Pictures pictures;
    std::string error;  // names the file and the reason
};

using ImageLoader = std::function<ui::LoadedImage(const std::string& relative_path)>;

// Loads the whole catalogue; the first picture that is missing, unreadable or of the wrong size
// fails the load.
PicturesLoad load_pictures(const ImageLoader& load);

}  // namespace app
