#pragma once

// What the front end does with X11 directly. Kept apart from platform.h: Xlib's headers define
// macros (KeyPress, Status, ...) that the game's own names must not meet.

#include <string>

namespace platform {

// The plain X window: false when there is no X display to show it on.
bool show_x11_message(const std::string& title, const std::string& text);

// Before SDL_Init: an X error about a window that is being destroyed (SDL's wake-up of its event
// wait racing the window's close) is ignored rather than ending the program; every other X error
// still goes to Xlib's own handler.
void tolerate_closing_window_errors();

}  // namespace platform
