// An error report in a small X window of our own, for when SDL's message box cannot be shown: its
// X11 box needs a core font of a given size, which a server with only the built-in fonts lacks,
// and its other way (zenity) may not be installed. "fixed" is built into every X server.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/x11.h"

namespace platform {

namespace {

// Used three times in the height: above the text, between text and button, and below the button.
constexpr int margin = 16;
constexpr int button_w = 72, button_h = 24;
constexpr std::size_t wrap_at = 72;

// The text in lines of at most wrap_at characters, broken between words where it can be.
std::vector<std::string> wrap(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::string line;
        std::istringstream words(paragraph);
        std::string word;
        while (words >> word) {
            // An over-long word is cut into wrap_at-sized pieces; with wrap_at 72, a 150-character
            // word gives lines of 72 and 72, and its last 6 characters go on as an ordinary word.
            while (word.size() > wrap_at) {
                if (!line.empty()) lines.push_back(std::exchange(line, {}));
                lines.push_back(word.substr(0, wrap_at));
                word.erase(0, wrap_at);
            }
            // The 1 counts the joining space: a 70-character line and a 2-character word make 73,
            // so the line is pushed first.
            if (!line.empty() && line.size() + 1 + word.size() > wrap_at) {
                lines.push_back(std::exchange(line, {}));
            }
            line += (line.empty() ? "" : " ") + word;
        }
        // Pushed even when empty, so a blank line in the text stays a blank line in the box.
        lines.push_back(line);
    }
    return lines;
}

// The open window's handles and its laid-out lines; button and text positions are all derived from
// width and height.
struct Box {
    Display* display;
    Window window;
    GC gc;
    XFontStruct* font;
    std::vector<std::string> lines;
    int width, height;

    // Two pixels of leading between lines.
    int line_height() const { return font->ascent + font->descent + 2; }
    int button_x() const { return (width - button_w) / 2; }
    // The button is centred across and sits one margin above the bottom edge.
    int button_y() const { return height - margin - button_h; }

    void draw() const {
        XClearWindow(display, window);
        // XDrawString places text by baseline, so the first line's top lands at the margin.
        int y = margin + font->ascent;
        for (const std::string& l : lines) {
            XDrawString(display, window, gc, margin, y, l.c_str(), static_cast<int>(l.size()));
            y += line_height();
        }
        XDrawRectangle(display, window, gc, button_x(), button_y(), button_w, button_h);
        const int ok_w = XTextWidth(font, "OK", 2);
        XDrawString(display, window, gc, button_x() + (button_w - ok_w) / 2,
                    button_y() + (button_h + font->ascent - font->descent) / 2, "OK", 2);
        XFlush(display);
    }

    bool on_button(int x, int y) const {
        return x >= button_x() && x < button_x() + button_w && y >= button_y() &&
               y < button_y() + button_h;
    }
};

// Shows the box until OK, Return, Escape or the close box.
void run_box(Box& box, Atom delete_window) {
    XEvent ev;
    for (;;) {
        XNextEvent(box.display, &ev);
        // Only the last Expose of a series redraws, so one exposure costs a single draw.
        if (ev.type == Expose && ev.xexpose.count == 0) box.draw();
        if (ev.type == ButtonRelease && box.on_button(ev.xbutton.x, ev.xbutton.y)) return;
        if (ev.type == KeyPress) {
            // Index 0 reads the unshifted keysym, so modifiers do not change which key is seen.
            const KeySym k = XLookupKeysym(&ev.xkey, 0);
            if (k == XK_Return || k == XK_KP_Enter || k == XK_Escape || k == XK_space) return;
        }
        // The close box arrives as this message because of the XSetWMProtocols call below.
        if (ev.type == ClientMessage && static_cast<Atom>(ev.xclient.data.l[0]) == delete_window) {
            return;
        }
    }
}

}  // namespace

bool show_x11_message(const std::string& title, const std::string& text) {
    Display* display = XOpenDisplay(nullptr);
    // False lets the caller fall back to another way of reporting.
    if (!display) return false;
    XFontStruct* font = XLoadQueryFont(display, "fixed");
    if (!font) {
        XCloseDisplay(display);
        return false;
    }
    // Window and GC are filled in once created; the size is computed next from the wrapped lines.
    Box box{display, 0, nullptr, font, wrap(text), 0, 0};
    int text_w = 0;
    for (const std::string& l : box.lines) {
        text_w = std::max(text_w, XTextWidth(font, l.c_str(), static_cast<int>(l.size())));
    }
    box.width = std::max(text_w, 240) + 2 * margin;
    // With a line height of 15, three lines give 45 + 48 + 24 = 117 pixels.
    box.height = static_cast<int>(box.lines.size()) * box.line_height() + 3 * margin + button_h;
    const int screen = DefaultScreen(display);
    // Centred on the screen, clamped to the top-left corner when larger than it.
    const int x = std::max(0, (DisplayWidth(display, screen) - box.width) / 2);
    const int y = std::max(0, (DisplayHeight(display, screen) - box.height) / 2);
    box.window =
        XCreateSimpleWindow(display, RootWindow(display, screen), x, y, box.width, box.height, 1,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, box.window, title.c_str());
    Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, box.window, &delete_window, 1);
    // These are exactly the event kinds run_box reacts to.
    XSelectInput(display, box.window, ExposureMask | KeyPressMask | ButtonReleaseMask);
    box.gc = XCreateGC(display, box.window, 0, nullptr);
    XSetFont(display, box.gc, font->fid);
    XSetForeground(display, box.gc, BlackPixel(display, screen));
    XMapRaised(display, box.window);
    // Blocks until dismissed; everything is then freed in reverse order of creation.
    run_box(box, delete_window);
    XFreeGC(display, box.gc);
    XDestroyWindow(display, box.window);
    XFreeFont(display, font);
    XCloseDisplay(display);
    return true;
}

}  // namespace platform
