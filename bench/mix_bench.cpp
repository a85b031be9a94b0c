// brellon-bench-mix: the headroom of the mix. Each tune is rendered as the game renders it, and
// every effect is laid over it at every 50 ms of the tune and summed as the mixer sums: at the
// game's levels and at the levels before them (the music twice as loud, the effects at their
// files' level).
//   mix_clipped_new / mix_clipped_old     samples past full scale, over all those mixes
//   mix_peak_new_dbfs / mix_peak_old_dbfs  the loudest sum
//   effects_over_music_new_db / _old_db    the loudest effect's peak over the music's peak
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/music.h"
#include "platform/platform.h"
#include "ui/midi_length.h"

namespace {

constexpr int freq = 44100;
constexpr int effects_volume_new = 80;  // of 128, as audio.cpp plays them
constexpr int music_scale_old = 2;      // the music was 6 dB louder

struct Totals {
    long long clipped = 0;
    int peak = 0;
};

// The left channel of the music with an effect laid over it from frame `at`.
void lay(const std::vector<int>& music, const std::vector<std::int16_t>& effect, int volume,
         std::size_t at, Totals& t) {
    const std::size_t n = std::min(effect.size(), music.size() - at);
    for (std::size_t i = 0; i < n; ++i) {
        const int sum = music[at + i] + effect[i] * volume / 128;
        const int mag = std::abs(sum);
        t.peak = std::max(t.peak, mag);
        if (sum > 32767 || sum < -32768) ++t.clipped;
    }
}

double dbfs(int v) {
    return 20.0 * std::log10(std::max(1, v) / 32768.0);
}

}  // namespace

int main() {
    const char* soundfonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                "/usr/share/sounds/sf2/default-GM.sf2"};
    std::string soundfont;
    for (const char* sf : soundfonts) {
        if (std::filesystem::exists(sf)) soundfont = sf;
        if (!soundfont.empty()) break;
    }
    std::vector<std::vector<std::int16_t>> effects;
    int effect_peak = 0;
    for (const char* name :
         {"gong", "gong_2", "hit", "damage", "guard", "move_1", "move_2", "down"}) {
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        const std::string path = platform::find_data_file(std::string("sound/") + name + ".wav");
        if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len) || spec.format != AUDIO_S16SYS ||
            spec.channels != 1 || spec.freq != freq) {
            std::fprintf(stderr, "cannot use %s\n", path.c_str());
            return 1;
        }
        const auto* s = reinterpret_cast<const std::int16_t*>(buf);
        effects.emplace_back(s, s + len / 2);
        SDL_FreeWAV(buf);
        for (std::int16_t v : effects.back()) effect_peak = std::max(effect_peak, std::abs(int{v}));
    }

    Totals fresh, old;
    int music_peak = 0;
    for (const char* name : {"brelo", "brelo_B"}) {
        std::ifstream in(platform::find_data_file(std::string("sound/") + name + ".mid"),
                         std::ios::binary);
        const std::vector<std::uint8_t> midi{std::istreambuf_iterator<char>(in), {}};
        const ui::MidiLength length = ui::midi_length_ms(midi);
        std::shared_ptr<platform::Tune> tune;
        const platform::MusicError e =
            platform::Music::render(soundfont, freq, 2, midi, length.ms, tune);
        if (!length.ok || e.kind != platform::MusicError::none) {
            std::fprintf(stderr, "cannot render %s: %s\n", name, e.why.c_str());
            return 1;
        }
        std::vector<int> now(static_cast<std::size_t>(tune->loop_frames)), before(now.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            now[i] = tune->samples[2 * i];
            before[i] = now[i] * music_scale_old;
            music_peak = std::max(music_peak, std::abs(now[i]));
        }
        for (std::size_t at = 0; at < now.size(); at += freq / 20) {
            for (const auto& effect : effects) {
                lay(now, effect, effects_volume_new, at, fresh);
                lay(before, effect, 128, at, old);
            }
        }
    }
    std::printf("mix_clipped_new %lld\nmix_clipped_old %lld\n", fresh.clipped, old.clipped);
    std::printf("mix_peak_new_dbfs %.1f\nmix_peak_old_dbfs %.1f\n", dbfs(fresh.peak),
                dbfs(old.peak));
    std::printf("effects_over_music_new_db %.1f\neffects_over_music_old_db %.1f\n",
                dbfs(effect_peak * effects_volume_new / 128) - dbfs(music_peak),
                dbfs(effect_peak) - dbfs(music_peak * music_scale_old));
    return 0;
}
