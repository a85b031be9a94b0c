// brellon-drive [--seed N] [--audio sdl] [--settings DIR] [--lang LANG] [SCRIPT]: plays the game
// headless, one command a line. --settings reads and writes DIR/settings.toml as the game does
// its own. --lang shows the game in LANG (ja or en) over the settings; without it the settings'
// language, else Japanese: never the environment's, so a script answers alike everywhere.
// With --audio sdl the sound files are really opened and played (SDL_AUDIODRIVER picks the
// device), so missing or broken ones are reported as in the game; `sounds` then logs nothing.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/text.h"
#include "driver.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    const char* script = nullptr;
    bool real_audio = false;
    std::optional<std::filesystem::path> settings;
    std::optional<std::string> language;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--audio" && i + 1 < argc && std::string(argv[i + 1]) == "sdl") {
            real_audio = true;
            ++i;
        } else if (a == "--settings" && i + 1 < argc) {
            settings = argv[++i];
        } else if (a == "--lang" && i + 1 < argc) {
            language = argv[++i];
            const auto& known = app::languages();
            if (std::find(known.begin(), known.end(), *language) == known.end()) {
                std::cerr << "brellon-drive: no language " << *language << "\n";
                return 2;
            }
        } else if (!script && a.rfind("--", 0) != 0) {
            script = argv[i];
        } else {
            std::cerr
                << "usage: brellon-drive [--seed N] [--audio sdl] [--settings DIR] [--lang LANG] "
                   "[SCRIPT]\n";
            return 2;
        }
    }
    std::ifstream file;
    if (script) {
        file.open(script);
        if (!file) {
            std::cerr << "brellon-drive: cannot read " << script << "\n";
            return 2;
        }
    }
    std::istream& in = script ? static_cast<std::istream&>(file) : std::cin;

    app::PicturesLoad pics = app::load_pictures(platform::load_png);
    if (!pics.ok) {
        std::cerr << "brellon-drive: " << pics.error << "\n";
        return 1;
    }
    std::unique_ptr<ui::AudioDevice> audio;
    if (real_audio) audio = platform::make_sdl_audio();
    drive::Driver driver(pics.pictures, seed, std::cout, audio.get(), settings);
    driver.shell().start_language(language.value_or("ja"), language.has_value());
    std::string line;
    while (std::getline(in, line)) {
        driver.command(line);
        std::cout.flush();
    }
    return driver.had_error() ? 1 : 0;
}
