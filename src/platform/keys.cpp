// The game's names for the keys SDL reports.
#include <SDL.h>

#include "platform/platform.h"

namespace platform {

// The game's name for an SDL keycode, or the empty string for a key the game does not name.
std::string key_name(int sdl_keycode) {
    const SDL_Keycode k = sdl_keycode;
    // Letter and digit keycodes are their ASCII characters, so the code is the name: SDLK_a gives
    // "a".
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>(k));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>(k));
    // The function keys are consecutive: SDLK_F5 - SDLK_F1 + 1 = 5 gives "f5".
    if (k >= SDLK_F1 && k <= SDLK_F12) return "f" + std::to_string(k - SDLK_F1 + 1);
    switch (k) {
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        // The keypad's Enter shares the name of Return, so both act alike.
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_PAUSE:
            return "pause";
        case SDLK_MINUS:
        // The keypad's minus and plus share the names of the main keyboard's minus and equals
        // keys.
        case SDLK_KP_MINUS:
            return "minus";
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return "equals";
        case SDLK_LEFTBRACKET:
            return "leftbracket";
        case SDLK_RIGHTBRACKET:
            return "rightbracket";
        case SDLK_TAB:
            return "tab";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_COMMA:
            return "comma";
        case SDLK_PERIOD:
            return "period";
        case SDLK_SLASH:
            return "slash";
        case SDLK_SEMICOLON:
            return "semicolon";
        case SDLK_QUOTE:
            return "apostrophe";
        case SDLK_BACKSLASH:
            return "backslash";
        case SDLK_BACKQUOTE:
            return "grave";
        case SDLK_HOME:
            return "home";
        case SDLK_END:
            return "end";
        case SDLK_DELETE:
            return "delete";
        // Any other key gives the empty string.
        default:
            return "";
    }
}

}  // namespace platform
