/*
 * Reads a PNG file's width and height from its first 24 bytes without decoding anything. It checks
 * the eight-byte signature, then that the first chunk is a thirteen-byte IHDR, and refuses zero
 * sizes or sizes above 2^31-1. Failures leave ok false and put a phrase in error.
 */
#include "ui/png_header.h"

#include <array>
#include <cstring>

namespace ui {

namespace {

// Reads big-endian, most significant byte first. The caller must ensure that at + 4 is within the
// span.
std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

}  // namespace

PngSize png_size(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> signature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1A, '\n'};
    PngSize r;
    if (bytes.size() < signature.size() ||
        std::memcmp(bytes.data(), signature.data(), signature.size()) != 0) {
        r.error = "is not a PNG file";
        return r;
    }
    // The 24 bytes are the signature (8), the chunk length (4), "IHDR" (4), the width (4) and the
    // height (4).
    if (bytes.size() < png_header_bytes) {
        r.error = "is cut short: no picture header";
        return r;
    }
    // The first chunk must be IHDR, thirteen bytes long, width and height first.
    if (be32(bytes, 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        r.error = "is a damaged PNG file: its first chunk is not the picture header";
        return r;
    }
    // Width sits at offset 16 and height at 20. They are held in int64 so that any uint32 value
    // fits.
    r.width = be32(bytes, 16);
    r.height = be32(bytes, 20);
    if (r.width == 0 || r.height == 0 || r.width > 0x7FFFFFFF || r.height > 0x7FFFFFFF) {
        r.error = "is a damaged PNG file: a picture of " + std::to_string(r.width) + " x " +
                  std::to_string(r.height) + " pixels cannot be";
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace ui
