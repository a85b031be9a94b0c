#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/menu.h"
#include "platform/font.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/zoom.h"

namespace platform {

// The control the mouse holds down, drawn pressed while the pointer stays on it, and where it
// was pressed (client coordinates), which tells the arrow of an up-down or spin edit.
struct Held {
    const ui::Control* control = nullptr;
    int x = 0, y = 0;
};

struct HelpSign;

// What the shell draws over a form: the help sign, else the pause menu, and the strong focus.
struct Overlays {
    const app::MenuView* menu = nullptr;
    const HelpSign* help = nullptr;
    bool strong_focus = false;
};

// Draws forms onto one SDL renderer in the classic desktop look. Keeps a texture of every text
// and picture it has drawn, so a frame costs only copies once they exist; the renderer must
// outlive it.
class FormRenderer {
public:
    explicit FormRenderer(SDL_Renderer* renderer);
    ~FormRenderer();
    FormRenderer(const FormRenderer&) = delete;
    FormRenderer& operator=(const FormRenderer&) = delete;

    // Where the next frames go on the output: lines, bevels and pictures at `view.zoom` times
    // their size, texts drawn anew at that times their font's size, the rest black. The default
    // is the form at zoom 1 in the top-left corner.
    void set_view(const ui::Viewport& view) { view_ = view; }
    // Draws only within `rect` of the output (what changed), or everywhere with nullptr.
    void set_limit(const SDL_Rect* rect) {
        limited_ = rect != nullptr;
        if (rect) limit_ = *rect;
    }
    // The whole client area of `form`, as it looks when shown. A strong focus is drawn as a thick
    // ring around the focused control, seen from afar, on top of its usual dotted one.
    void draw(const ui::Form& form, Held held = {}, bool strong_focus = false);
    // The form with whatever the shell lays over it.
    void draw_all(const ui::Form& form, Held held, const Overlays& over);
    // The pause menu over the form last drawn, the form dimmed: its panel, its items
    // as buttons and rows of settings, the focused one lit, and its message or hint.
    void draw_menu(const ui::Form& form, const app::MenuView& menu);
    // The help over the form last drawn, dimmed as under the pause menu: a title, then lines of
    // two columns, Japanese on the left and English on the right.
    void draw_help(const ui::Form& form, ui::Rect sign,
                   const std::vector<std::pair<std::string, std::string>>& lines);
    // The first thing that could not be drawn (no font, no texture), or the empty string.
    const std::string& error() const;

    // A rectangle of the client area: left, top, width, height.
    struct Box {
        int x, y, w, h;
    };

private:
    struct TextKey {
        int size;
        bool bold;
        ui::Color color;
        std::string text;
        bool operator<(const TextKey& o) const {
            return std::tie(size, bold, color, text) < std::tie(o.size, o.bold, o.color, o.text);
        }
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t used = 0;
    };
    // A picture's pixels at the zoom, each a block: copied unscaled every frame, scaled only
    // when the picture changes.
    struct PictureTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0, zoom = 1;
        std::uint64_t generation = 0;
    };
    struct Tree {
        std::size_t count = 0;
        std::map<const ui::Control*, std::vector<const ui::Control*>> children;
    };
    struct Pass {
        const Tree& tree;
        const ui::Control* focus;
        Held held;
    };

    void draw_tree(const Pass& pass, const ui::Control& c, int ox, int oy, Box clip);
    void draw_control(const ui::Control& c, Box r, const Held& held);
    void draw_label(const ui::Label& c, Box r);
    void draw_panel(const ui::Panel& c, Box r);
    void draw_button(const ui::Control& c, Box r, bool down);
    void draw_arrow_button(Box r, ui::Arrow a, bool down, bool enabled);
    void draw_spin_edit(const ui::SpinEdit& c, Box r, const Held& held);
    void draw_progress(const ui::ProgressBar& c, Box r);
    void draw_bevel(const ui::BevelBox& c, Box r);
    void draw_picture(const ui::Picture& c, Box r);
    void draw_focus(const ui::Control& c, Box r);
    void draw_strong_focus(const ui::Form& form);
    void dim(const ui::Form& form);
    // One line of text in a room of the client area, centred on its height.
    enum class Align { left, centre };
    void put_line(const ui::Font& font, const std::string& s, Box room, Align align);
    void draw_menu_item(const app::MenuView::Item& item);

    void color(ui::Color c);
    void fill(Box b, ui::Color c);
    // A frame of 1 px: top and left in `top_left`, bottom and right in `bottom_right`.
    void frame(Box b, ui::Color top_left, ui::Color bottom_right);
    void set_clip(Box b);
    void clip_to_limit();
    // A client coordinate or length on the output.
    int out_x(int x) const { return view_.x + x * view_.zoom; }
    int out_y(int y) const { return view_.y + y * view_.zoom; }
    int out(int length) const { return length * view_.zoom; }
    // Texts are drawn anew at the zoom's size, never scaled as pixels: `font` is the size on
    // the output.
    const TextTexture* text(const ui::Font& font, ui::Color c, const std::string& s);
    ui::Font zoomed(const ui::Font& font) const;
    // The font `c`'s caption is drawn with on the output, smaller where its own would not fit
    // its room.
    ui::Font caption_font(const ui::Control& c, const std::string& caption);
    // Draws text with its top-left corner at output pixel (x, y); disabled text is embossed grey.
    void put_text(const TextTexture* t, const ui::Font& font, const std::string& s, int x, int y,
                  bool enabled);
    const Tree& tree(const ui::Form& form);
    void fail(const std::string& what);
    void prune();

    SDL_Renderer* renderer_;
    FontSet fonts_;
    std::string error_;
    std::uint64_t frame_ = 0;
    Box clip_{0, 0, 0, 0};
    ui::Viewport view_;
    bool limited_ = false;
    SDL_Rect limit_{0, 0, 0, 0};
    std::map<TextKey, TextTexture> texts_;
    struct FitKey {
        ui::Font font;
        ui::Size room;
        std::string text;
        bool operator<(const FitKey& o) const {
            return std::tie(font.size, font.bold, room.w, room.h, text) <
                   std::tie(o.font.size, o.font.bold, o.room.w, o.room.h, o.text);
        }
    };
    std::map<FitKey, int> fits_;
    const ui::Form* form_ = nullptr;
    std::map<const ui::Picture*, PictureTexture> pictures_;
    std::map<const ui::Form*, Tree> trees_;
    std::vector<SDL_Rect> dots_;
};

}  // namespace platform
