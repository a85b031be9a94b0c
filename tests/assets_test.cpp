// The built pictures and sounds: present, the right sizes, and the key-colour rule of the shared
// drawings, which recolouring relies on pixel by exact pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/pictures.h"
#include "platform/platform.h"
#include "ui/midi_length.h"
#include "view/key_colours.h"

namespace {

// Returns the largest of the three channel differences, so "near" means every channel lies within
// the bound. The hair key and the hair shade key differ by 49 in blue, which keeps either from
// counting as near the other.
int distance(ui::Color a, ui::Color b) {
    const auto d = [](unsigned x, unsigned y) { return std::abs(static_cast<int>(x - y)); };
    return std::max({d(ui::red_of(a), ui::red_of(b)), d(ui::green_of(a), ui::green_of(b)),
                     d(ui::blue_of(a), ui::blue_of(b))});
}

// The static local loads the pictures once, and every later test in the process shares that load.
const app::Pictures& pictures() {
    static const app::PicturesLoad load = app::load_pictures(platform::load_png);
    return load.pictures;
}

TEST(Assets, EveryPictureLoadsAtItsSize) {
    // This test loads afresh, so it can report the loader's own error message.
    const app::PicturesLoad load = app::load_pictures(platform::load_png);
    ASSERT_TRUE(load.ok) << load.error;
}

TEST(Assets, SharedDrawingsPaintHairAndOutfitOnlyInExactKeyColours) {
    const auto& keys = view::kKeyColours;
    std::vector<std::pair<const char*, const ui::Image*>> drawings;
    for (const auto& img : pictures().waza) drawings.push_back({"waza", &img});
    for (const auto& img : pictures().ring) drawings.push_back({"ring", &img});
    for (std::size_t n = 0; n < drawings.size(); ++n) {
        const ui::Image& img = *drawings[n].second;
        int near = 0;
        int exact[4] = {};
        for (ui::Color c : img.pixels()) {
            // Each pixel is compared with all four keys. A pixel counts as near only when it is
            // not exact for that key but lies within 47 on every channel.
            for (int i = 0; i < 4; ++i) {
                if (c == keys[i])
                    ++exact[i];
                else if (distance(c, keys[i]) < 48)
                    ++near;
            }
        }
        EXPECT_EQ(near, 0) << drawings[n].first << " " << n % 4 << ": pixels near a key colour";
        // Only hair and outfit must reach more than 20 exact pixels; a drawing may lack the shade
        // keys.
        EXPECT_GT(exact[0], 20) << drawings[n].first << " " << n % 4 << ": no hair";
        EXPECT_GT(exact[1], 20) << drawings[n].first << " " << n % 4 << ": no outfit";
    }
}

// The ring sprites replace only hair and outfit: a shade key left in the figure would show dark
// blue and dark green on every boxer.
TEST(Assets, RingFiguresPaintNoShadeKey) {
    for (std::size_t n = 0; n < pictures().ring.size(); ++n) {
        const auto& px = pictures().ring[n].pixels();
        EXPECT_EQ(std::count(px.begin(), px.end(), view::kKeyColours[2]), 0)
            << "ring " << n << " paints the hair shade key";
        EXPECT_EQ(std::count(px.begin(), px.end(), view::kKeyColours[3]), 0)
            << "ring " << n << " paints the outfit shade key";
    }
}

TEST(Assets, PortraitsWearTheirColourSheetColours) {
    const auto& sheet = view::kColourSheet;
    // The loop runs k from 0 to 7, one per row of the colour sheet, so chr must hold at least
    // eight portraits.
    for (int k = 0; k < 8; ++k) {
        const auto& px = pictures().chr[k].pixels();
        EXPECT_GT(std::count(px.begin(), px.end(), sheet[k][0]), 100) << "hair of " << k;
        EXPECT_GT(std::count(px.begin(), px.end(), sheet[k][1]), 100) << "outfit of " << k;
    }
}

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector, which the size check below then rejects.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads n bytes at `at` as a little-endian unsigned value, building it from the last byte down.
// The caller must ensure at + n fits in b; the header check guarantees that for offsets up to 38.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

TEST(Assets, SoundsAreShortMonoWavesAndTheTunesLoopLengths) {
    struct Case {
        const char* file;
        int max_ms;
    };
    const Case sounds[] = {{"gong", 3200},  {"gong_2", 3500}, {"hit", 1500},    {"damage", 1500},
                           {"guard", 1500}, {"move_1", 1500}, {"move_2", 1500}, {"down", 1500}};
    for (const Case& s : sounds) {
        const std::string path = platform::find_data_file(std::string("sound/") + s.file + ".wav");
        ASSERT_FALSE(path.empty()) << s.file;
        const auto b = read_file(path);
        ASSERT_GT(b.size(), 44u) << s.file;
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        // These are canonical WAV header fields: channel count at 22, sample rate at 24, bits per
        // sample at 34.
        EXPECT_EQ(le(b, 22, 2), 1u) << s.file << ": mono";
        EXPECT_EQ(le(b, 24, 4), 44100u) << s.file;
        EXPECT_EQ(le(b, 34, 2), 16u) << s.file;
        // The duration assumes a 44-byte header and 2 bytes per mono sample, truncated by integer
        // division. For example, 88244 bytes give 44100 samples, which is 1000 ms.
        const auto ms = static_cast<int>((b.size() - 44) / 2 * 1000 / 44100);
        EXPECT_LT(ms, s.max_ms) << s.file;
        EXPECT_GT(ms, 80) << s.file;
    }
    for (const char* tune : {"brelo", "brelo_B"}) {
        const std::string path = platform::find_data_file(std::string("sound/") + tune + ".mid");
        ASSERT_FALSE(path.empty()) << tune;
        const auto b = read_file(path);
        // Each tune's played length must fall between 45 and 90 seconds.
        const ui::MidiLength len = ui::midi_length_ms(b);
        ASSERT_TRUE(len.ok) << len.error;
        EXPECT_GE(len.ms, 45000) << tune;
        EXPECT_LE(len.ms, 90000) << tune;
    }
}

}  // namespace
