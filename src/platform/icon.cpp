/*
 * Loads pics/icon.png from the data folder with SDL_image and sets it as the window's icon, giving
 * the reason as a string when it fails, or as one line on stderr through show_window_icon.
 */
#include "platform/icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "platform/platform.h"

namespace platform {

namespace {
constexpr const char* icon_file = "pics/icon.png";
}

std::string load_window_icon(SDL_Window* window) {
    const std::string path = find_data_file(icon_file);
    // The reason names the relative path, since no full path was found.
    if (path.empty()) return std::string(icon_file) + " not found";
    // Loaded as it is, not through load_png: the icon keeps its transparent corners.
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) return std::string("cannot decode ") + icon_file + ": " + IMG_GetError();
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return {};
}

void show_window_icon(SDL_Window* window) {
    const std::string why = load_window_icon(window);
    if (!why.empty()) std::fprintf(stderr, "brellon: no window icon: %s\n", why.c_str());
}

}  // namespace platform
