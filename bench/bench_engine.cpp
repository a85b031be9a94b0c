// In-process figures: headless bouts per second, and drawing one bout-screen frame in software.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/game.h"
#include "bout/bout_screen.h"
#include "bouts.h"
#include "platform/platform.h"
#include "platform/render.h"
#include "screens/title.h"
#include "screens/vs.h"

namespace {

// Loaded once per process by the function-local static and shared by both benchmarks. On failure
// it prints the error and exits with status 1, so no benchmark runs without pictures.
const app::Pictures& pictures() {
    static const app::PicturesLoad load = app::load_pictures(platform::load_png);
    if (!load.ok) {
        std::fprintf(stderr, "bench: %s\n", load.error.c_str());
        std::exit(1);
    }
    return load.pictures;
}

// A game on a virtual clock, silent audio and random seed 1. The members must stay in this order,
// because each is built from the ones above it. The constructor starts the game and clicks Btn_vs
// on the title.
struct Headless {
    ui::VirtualClock clock;
    bench::SilentAudio audio;
    ui::Random random{1};
    ui::Application app{clock, audio, random};
    app::Game game{app, pictures()};
    Headless() {
        game.start();
        app.click(*game.title().find_control("Btn_vs"), ui::MouseButton::left);
    }
};

void BM_HeadlessBouts(benchmark::State& state) {
    Headless h;
    std::uint64_t events = 0;
    // Each iteration plays one whole bout and adds the count it returns to events.
    for (auto _ : state) events += bench::play_one_bout(h.app, h.game, h.clock);
    // kIsRate divides the iteration count by the elapsed time, which gives bouts per second.
    state.counters["bouts/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["events/bout"] =
        static_cast<double>(events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessBouts)->MinTime(2.0);

void BM_SoftwareBoutFrame(benchmark::State& state) {
    Headless h;
    // A bout in full swing: both boxers, a target up, a message on the lines.
    h.app.click(*h.game.vs().find_control("Button2"), ui::MouseButton::left);
    h.app.click(*h.game.vs().find_control("Spb_cp"), ui::MouseButton::left);
    h.app.click(*h.game.vs().find_control("Button7"), ui::MouseButton::left);
    h.app.click(*h.game.vs().find_control("Btn_enter"), ui::MouseButton::left);
    // Moves the virtual clock 2100 ms ahead of now.
    h.app.advance(h.clock, h.clock.now() + 2100);
    // The software renderer draws into this 640 by 480 surface's memory, so no window is needed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        platform::FormRenderer r(renderer);
        r.draw(h.game.bout());  // warms the text and picture caches, as the window's first frame
        for (auto _ : state) {
            r.draw(h.game.bout());
            // Keeps the drawing into the pixels from being optimised away.
            benchmark::DoNotOptimize(surface->pixels);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareBoutFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
