// brellon-bench-loop: a short click tune looped the way the bout loops its music (Notify on, and
// Rewind + Play from the end report), through the real mixer on the real clock. The mixer's
// output is taken as it leaves the mix; each pass is timed from click to click.
//   loop_error_max_frames   the worst pass's distance from the tune's length, in frames
//   loop_passes             how many passes were timed
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/platform.h"
#include "ui/application.h"
#include "ui/media.h"
#include "ui/random.h"

namespace {

constexpr int tune_ms = 1500;
constexpr int passes = 6;

// 96 ticks a quarter at 120 BPM: a claves hit on the drum channel at the start, its release
// 62.5 ms later, the last event at 1500 ms.
const std::uint8_t click_midi[] = {'M',  'T',  'h',  'd', 0,   0, 0, 6,  0, 0, 0, 1, 0, 96,  //
                                   'M',  'T',  'r',  'k', 0,   0, 0, 17,                     //
                                   0x00, 0x99, 75,   127,       // claves
                                   0x0C, 0x89, 75,   0,         // tick 12
                                   0x82, 0x14, 0xB9, 7,   127,  // tick 288: 1500 ms
                                   0x00, 0xFF, 0x2F, 0x00};

struct Capture {
    std::vector<std::int16_t> left;
    int channels = 2;
};

void capture(void* data, std::uint8_t* stream, int len) {
    auto& c = *static_cast<Capture*>(data);
    const auto* s = reinterpret_cast<const std::int16_t*>(stream);
    const int frames = len / 2 / c.channels;
    for (int i = 0; i < frames; ++i) c.left.push_back(s[i * c.channels]);
}

// The first frame of each click: the first above a floor 35 dB under its peak, after at least
// 200 ms under it.
std::vector<std::int64_t> onsets(const std::vector<std::int16_t>& s, int freq) {
    std::vector<std::int64_t> at;
    std::int64_t quiet = freq;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int v = std::abs(static_cast<int>(s[i]));
        if (v >= 100 && quiet >= freq / 5) at.push_back(static_cast<std::int64_t>(i));
        quiet = v < 100 ? quiet + 1 : 0;
    }
    return at;
}

}  // namespace

int main() {
    // The game reads its sounds only from its own folders: the click tune goes beside the
    // bench, in the build's sound folder.
    char* base = SDL_GetBasePath();
    const std::filesystem::path sound = std::filesystem::path(base ? base : "") / "sound";
    SDL_free(base);
    std::filesystem::create_directories(sound);
    std::ofstream(sound / "bench_click.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(click_midi), sizeof click_midi);

    platform::RealClock clock;
    std::unique_ptr<ui::AudioDevice> audio = platform::make_sdl_audio();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) {
        std::fprintf(stderr, "no audio\n");
        return 1;
    }
    Capture cap;
    cap.channels = channels;
    cap.left.reserve(static_cast<std::size_t>(freq) * (passes + 2) * tune_ms / 1000);

    ui::Random random(1);
    ui::Application app(clock, *audio, random);
    ui::MediaPlayer music(app, "bench", "sound/bench_click.mid");
    music.on_notify = [&] {
        if (music.notify()) {
            music.rewind();
            music.play();
        }
    };
    app.run([&] {
        music.open();
        music.set_notify(true);
    });
    // The lead-in: time for the tune's render.
    SDL_Delay(1000);
    Mix_SetPostMix(capture, &cap);
    app.run([&] { music.play(); });
    const std::int64_t end = clock.now() + passes * tune_ms + tune_ms / 2;
    while (clock.now() < end) {
        app.fire_due();
        SDL_Delay(1);
    }
    Mix_SetPostMix(nullptr, nullptr);
    app.run([&] {
        music.set_notify(false);
        music.stop();
    });

    const std::vector<std::int64_t> at = onsets(cap.left, freq);
    const std::int64_t length = static_cast<std::int64_t>(tune_ms) * freq / 1000;
    std::int64_t worst = 0;
    std::printf("loop_intervals_frames");
    for (std::size_t i = 1; i < at.size(); ++i) {
        const std::int64_t d = at[i] - at[i - 1];
        std::printf(" %lld", static_cast<long long>(d));
        worst = std::max(worst, std::abs(d - length));
    }
    std::printf("\nloop_length_frames %lld\nloop_passes %zu\nloop_error_max_frames %lld\n",
                static_cast<long long>(length), at.empty() ? 0 : at.size() - 1,
                static_cast<long long>(worst));
    return 0;
}
