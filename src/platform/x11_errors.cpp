// X errors that a closing window leaves behind, and only those, are not fatal.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "platform/x11.h"

namespace platform {

namespace {

XErrorHandler next_handler = nullptr;

// SDL wakes its event wait with an XSendEvent to the game's window on a second connection; when
// the window is being destroyed meanwhile, the server answers BadWindow, and Xlib's default
// handler would end the program with status 1 although the player only closed the window.
int on_x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return next_handler ? next_handler(display, error) : 0;
}

}  // namespace

void tolerate_closing_window_errors() {
    if (next_handler) return;
    next_handler = XSetErrorHandler(on_x_error);
}

}  // namespace platform
