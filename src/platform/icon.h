#pragma once

#include <string>

struct SDL_Window;

namespace platform {

// The game's icon, pics/icon.png in the data folder, on the window's title bar and task bar.
// Returns the empty string, or why the window keeps the desktop's default icon.
std::string load_window_icon(SDL_Window* window);

// The same, a failure said in one line on stderr: a missing icon is no reason not to play.
void show_window_icon(SDL_Window* window);

}  // namespace platform
