// The floor of the platform, in two modes:
//   brellon-bench-minimal         a window and a renderer, one cleared frame presented, and out;
//                                 prints its peak resident memory like the game's own benchmark
//   brellon-bench-minimal audio   the mixer opened as the game opens it, with a music hook that
//                                 leaves its buffer silent, for 10 s: what an open audio device
//                                 costs with nothing to play
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/mixer.h"
#include "proc.h"

namespace {

int window_floor() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("minimal", 192, 107, 640, 480, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 212, 208, 200, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::printf("peak_rss_kb %ld\n", bench::peak_rss_kb());
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

void silent_music(void*, std::uint8_t*, int) {}

int audio_floor() {
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, platform::mixer_frames) != 0) {
        return 1;
    }
    Mix_HookMusic(silent_music, nullptr);
    SDL_Delay(1000);  // the device settles
    const long long cpu_at_start = bench::cpu_us();
    const Uint64 start = SDL_GetTicks64();
    SDL_Delay(10000);
    const double wall_s = static_cast<double>(SDL_GetTicks64() - start) / 1000.0;
    const double cpu_s = static_cast<double>(bench::cpu_us() - cpu_at_start) / 1e6;
    std::printf("audio_cpu_percent %.3f\n", 100.0 * cpu_s / wall_s);
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return argc > 1 && std::string(argv[1]) == "audio" ? audio_floor() : window_floor();
}
