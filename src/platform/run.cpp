// Start-up, then the window's message loop until the title closes.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <random>

#include "app/game.h"
#include "app/text.h"
#include "platform/font.h"
#include "platform/platform.h"

namespace platform {

int run_game(const RunOptions& options) {
    tolerate_closing_window_errors();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "brellon: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // Every picture is there before anything is shown, or nothing is.
    app::PicturesLoad pics = app::load_pictures(load_png);
    if (!pics.ok) {
        show_error("Brellon cannot start: " + pics.error);
        SDL_Quit();
        return 1;
    }
    // Without its font the game cannot be played: as much a start-up error as a missing picture.
    if (const std::string why = FontSet().problem(); !why.empty()) {
        show_error("Brellon cannot start: " + why);
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        RealClock clock;
        std::unique_ptr<ui::AudioDevice> audio = make_sdl_audio();
        ui::Random random(std::random_device{}());
        ui::Application app(clock, *audio, random);
        app.report = show_error;
        try {
            app::Game game(app, pics.pictures);
            app::set_catalogue_folder(find_catalogue_folder());
            app::Shell shell(app, app::settings_dir());
            // Without a choice in the settings the desktop's language, as gettext would read it.
            shell.start_language(app::language_from_environment(), false);
            game.start();
            if (options.started) options.started(app, game);
            const WindowResult r = run_window(app, shell, options.hooks);
            if (!r.ok) {
                std::fprintf(stderr, "brellon: %s\n", r.error.c_str());
                status = 1;
            }
        } catch (const std::exception& e) {
            show_error(e.what());
            status = 1;
        } catch (...) {
            show_error("");
            status = 1;
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace platform
