#pragma once
#include <cstdint>
#include <span>
#include <string>
namespace ui {
// A PNG file's picture size, read from its header alone: a picture too large to hold is refused
// before a single pixel of it is decoded.
struct PngSize {
    bool ok = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::string error;
};
// The signature and the IHDR chunk: the first 24 bytes are enough.
inline constexpr std::size_t png_header_bytes = 24;
PngSize png_size(std::span<const std::uint8_t> bytes);
}  // namespace ui
