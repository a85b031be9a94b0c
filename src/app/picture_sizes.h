#pragma once

namespace app {

// A kind of picture file: pics/NAME.png when there is one, pics/NAME_0.png and on when there are
// more, each WIDTH x HEIGHT pixels.
struct PictureKind {
    const char* name;
    int count;
    int width;
    int height;
};

// cmake/Assets.cmake reads these lines to draw each SVG source at its size: keep one kind a line,
// in this form.
inline constexpr PictureKind kTitlePicture{"title", 1, 640, 480};
inline constexpr PictureKind kEndingPicture{"ending", 1, 640, 480};
inline constexpr PictureKind kPortraits{"chr", 8, 128, 176};
inline constexpr PictureKind kTechniquePictures{"waza", 4, 256, 192};
inline constexpr PictureKind kRingFigures{"ring", 4, 80, 145};

}  // namespace app
