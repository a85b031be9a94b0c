/*
 * Draws ui forms through an SDL renderer in the look of the classic 3-D desktop, converting form
 * coordinates to output pixels with out, out_x and out_y. draw clears the output, then walks each
 * form's controls from the roots down, clipping every control to its parent, and dispatches on the
 * control's kind; draw_all then lays the help sign or the pause menu, dimmed, over the result.
 * Text drawn with SDL_ttf is kept as textures keyed by size, boldness, colour and string, stamped
 * with the frame counter and pruned after each draw; pictures are kept as streaming textures
 * refreshed when their image's generation changes. save_form_png runs the same renderer on a
 * software surface and writes the result as a PNG.
 */
#include "platform/render.h"

#include <SDL_image.h>

#include <algorithm>

#include "app/text.h"
#include "platform/platform.h"
#include "platform/text_fit.h"
#include "ui/text_room.h"

namespace platform {

namespace {

// The classic desktop's 3-D colours around the button face.
constexpr ui::Color highlight = 0xFFFFFF;
constexpr ui::Color shadow = 0x808080;
constexpr ui::Color dark_shadow = 0x404040;
constexpr ui::Color face = ui::clBtnFace;
constexpr ui::Color grey_text = 0x808080;
// The background of the spin edit's text field and of the menu's value boxes.
constexpr ui::Color window_white = 0xFFFFFF;

// Text textures kept beyond this are dropped unless the frame just drawn used them.
constexpr std::size_t text_cache_limit = 512;

// Splits a 0xRRGGBB colour into SDL's channels, always fully opaque; used as the ink of rendered
// text.
SDL_Color sdl_color(ui::Color c) {
    return {static_cast<Uint8>(ui::red_of(c)), static_cast<Uint8>(ui::green_of(c)),
            static_cast<Uint8>(ui::blue_of(c)), 255};
}

}  // namespace

// The renderer stays the caller's: the destructor frees only the textures made here, and
// save_form_png destroys the renderer only after this object is gone.
FormRenderer::FormRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // Pictures are pixel art: never smoothed, whatever scaling a renderer might do.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
}

// Failed texts are cached with a null texture, hence the checks before each destroy.
FormRenderer::~FormRenderer() {
    for (auto& [key, t] : texts_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
    }
    for (auto& [pic, t] : pictures_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
    }
}

// The first failure of this renderer wins; only when there is none is the font set's own error
// reported.
const std::string& FormRenderer::error() const {
    return error_.empty() ? fonts_.error() : error_;
}

// Only the first message is kept, so a later failure that follows from it cannot hide the cause.
void FormRenderer::fail(const std::string& what) {
    if (error_.empty()) error_ = what;
}

void FormRenderer::color(ui::Color c) {
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(ui::red_of(c)),
                           static_cast<Uint8>(ui::green_of(c)), static_cast<Uint8>(ui::blue_of(c)),
                           255);
}

// Boxes are in form coordinates; sizes of zero or less draw nothing, which lets inset boxes that
// have shrunk away pass through harmlessly.
void FormRenderer::fill(Box b, ui::Color c) {
    if (b.w <= 0 || b.h <= 0) return;
    color(c);
    const SDL_Rect r{out_x(b.x), out_y(b.y), out(b.w), out(b.h)};
    SDL_RenderFillRect(renderer_, &r);
}

// The top and left lines stop one pixel short, so both far corners take the bottom-right colour:
// for a 10 x 4 box at 0,0 the top row covers x 0 to 8, the left column y 0 to 2, the bottom row
// all of y 3 and the right column all of x 9.
void FormRenderer::frame(Box b, ui::Color top_left, ui::Color bottom_right) {
    if (b.w <= 0 || b.h <= 0) return;
    fill({b.x, b.y, b.w - 1, 1}, top_left);
    fill({b.x, b.y, 1, b.h - 1}, top_left);
    fill({b.x, b.y + b.h - 1, b.w, 1}, bottom_right);
    fill({b.x + b.w - 1, b.y, 1, b.h}, bottom_right);
}

// Shrinks by d on every side; a box too small comes out with a size of zero or less, which fill
// and empty treat as nothing.
static FormRenderer::Box inset(FormRenderer::Box b, int d) {
    return {b.x + d, b.y + d, b.w - 2 * d, b.h - 2 * d};
}

// The overlap of two boxes, with a zero size when they are apart: {0,0,10,10} and {8,5,10,10} give
// {8,5,2,5}.
static FormRenderer::Box intersect(FormRenderer::Box a, FormRenderer::Box b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

static bool empty(FormRenderer::Box b) {
    return b.w <= 0 || b.h <= 0;
}

// clip_ keeps the clip in form coordinates so a caller can save and restore it; the renderer gets
// the converted rectangle, narrowed to the limit when one is set, and a zero rectangle when the
// two do not overlap.
void FormRenderer::set_clip(Box b) {
    clip_ = b;
    SDL_Rect r{out_x(b.x), out_y(b.y), out(b.w), out(b.h)};
    if (limited_ && !SDL_IntersectRect(&r, &limit_, &r)) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Drops any control's clip, leaving only the limit, or no clip at all when there is none.
void FormRenderer::clip_to_limit() {
    SDL_RenderSetClipRect(renderer_, limited_ ? &limit_ : nullptr);
}

// One texture per font size, boldness, colour and string, made on first use. FontSet::solid
// decides by size between SDL_ttf's unsmoothed Solid and anti-aliased Blended rendering; a string
// with a newline goes through the wrapped variant with a wrap length of 0, so it breaks only at
// its newlines.
const FormRenderer::TextTexture* FormRenderer::text(const ui::Font& font, ui::Color c,
                                                    const std::string& s) {
    // Nothing to draw for an empty string, and it is not cached.
    if (s.empty()) return nullptr;
    const int size = font.size;
    TextKey key{size, font.bold, c, s};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextTexture t;
        if (TTF_Font* f = fonts_.get(size, font.bold)) {
            std::string line = s;
            // Carriage returns are dropped so a text with CR LF endings breaks once per line, at
            // the newline.
            std::erase(line, '\r');
            const SDL_Color fg = sdl_color(c);
            const bool multi = line.find('\n') != std::string::npos;
            SDL_Surface* surface = nullptr;
            if (FontSet::solid(size)) {
                surface = multi ? TTF_RenderUTF8_Solid_Wrapped(f, line.c_str(), fg, 0)
                                : TTF_RenderUTF8_Solid(f, line.c_str(), fg);
            } else {
                surface = multi ? TTF_RenderUTF8_Blended_Wrapped(f, line.c_str(), fg, 0)
                                : TTF_RenderUTF8_Blended(f, line.c_str(), fg);
            }
            if (!surface) {
                fail("cannot draw the text \"" + s + "\": " + TTF_GetError());
            } else {
                // The size comes from the surface, which is freed at once; an entry whose texture
                // failed is still stored, but callers get null for it.
                t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                t.w = surface->w;
                t.h = surface->h;
                SDL_FreeSurface(surface);
                if (!t.texture) {
                    fail(std::string("cannot make a text texture: ") + SDL_GetError());
                } else {
                    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
                }
            }
        }
        // A text that failed is remembered as well, so it is not tried again every frame.
        it = texts_.emplace(std::move(key), t).first;
    }
    // Marks the entry as used in this frame so prune keeps it.
    it->second.used = frame_;
    return it->second.texture ? &it->second : nullptr;
}

// x and y are output pixels. A disabled text is drawn etched: a white copy one zoomed pixel down
// and right, then the grey text over it, each cached as its own texture.
void FormRenderer::put_text(const TextTexture* t, const ui::Font& font, const std::string& s, int x,
                            int y, bool enabled) {
    if (!t) return;
    if (enabled) {
        const SDL_Rect dst{x, y, t->w, t->h};
        SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
        return;
    }
    if (const TextTexture* lit = text(font, highlight, s)) {
        const SDL_Rect dst{x + out(1), y + out(1), lit->w, lit->h};
        SDL_RenderCopy(renderer_, lit->texture, nullptr, &dst);
    }
    if (const TextTexture* grey = text(font, grey_text, s)) {
        const SDL_Rect dst{x, y, grey->w, grey->h};
        SDL_RenderCopy(renderer_, grey->texture, nullptr, &dst);
    }
}

// The same font with its size passed through out, the scale every length of the form gets.
ui::Font FormRenderer::zoomed(const ui::Font& font) const {
    ui::Font f = font;
    f.size = out(font.size);
    return f;
}

// The font size at which the caption fits the control's caption room, both taken at output scale.
// Before any draw has set form_, or for an empty caption, the plain zoomed font is returned.
// Answers are memoised by font, room and text; at 512 entries the memo is emptied whole and filled
// again.
ui::Font FormRenderer::caption_font(const ui::Control& c, const std::string& caption) {
    if (!form_ || caption.empty()) return zoomed(c.font());
    // Fitted at the zoom's own sizes: hinting does not widen text exactly with the size.
    const ui::Size room = ui::caption_room(*form_, c);
    FitKey key{zoomed(c.font()), {out(room.w), out(room.h)}, caption};
    auto it = fits_.find(key);
    if (it == fits_.end()) {
        // Captions come and go with the game's messages: a bounded memo of the answers.
        if (fits_.size() >= text_cache_limit) fits_.clear();
        const int size = fit_caption(fonts_, key.font, key.text, key.room).size;
        it = fits_.emplace(std::move(key), size).first;
    }
    ui::Font f = zoomed(c.font());
    f.size = it->second;
    return f;
}

// Children of each parent in the order of form.controls(), with top-level controls under nullptr.
// Entries are keyed by the form's address and are not removed.
const FormRenderer::Tree& FormRenderer::tree(const ui::Form& form) {
    Tree& t = trees_[&form];
    // Controls are only ever added, so the count tells whether the tree is current.
    if (t.count != form.controls().size()) {
        t.children.clear();
        for (const auto& c : form.controls()) t.children[c->parent()].push_back(c.get());
        t.count = form.controls().size();
    }
    return t;
}

// Only once the cache is above 512 entries, and then only textures not used by the frame just
// drawn are dropped; a frame that uses more than 512 keeps them all.
void FormRenderer::prune() {
    if (texts_.size() <= text_cache_limit) return;
    std::erase_if(texts_, [this](auto& entry) {
        if (entry.second.used == frame_) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

// The frame counter moves first so that every text this frame uses is stamped with the new value,
// and form_ is set for caption_font. When the view is offset or the zoomed form is smaller than
// the output, the output is cleared black and only the form's area is filled with the button face;
// otherwise the whole output is face.
void FormRenderer::draw(const ui::Form& form, Held held, bool strong_focus) {
    ++frame_;
    form_ = &form;
    clip_to_limit();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const bool bars =
        view_.x > 0 || view_.y > 0 || out(form.client_width()) < w || out(form.client_height()) < h;
    color(bars ? ui::clBlack : face);
    if (limited_) {
        // A clear ignores the clip: within the limit a fill does the same.
        SDL_RenderFillRect(renderer_, &limit_);
    } else {
        SDL_RenderClear(renderer_);
    }
    if (bars) fill({0, 0, form.client_width(), form.client_height()}, face);
    const Tree& t = tree(form);
    const Pass pass{t, form.focus(), held};
    const Box client{0, 0, form.client_width(), form.client_height()};
    if (auto roots = t.children.find(nullptr); roots != t.children.end()) {
        for (const ui::Control* c : roots->second) draw_tree(pass, *c, 0, 0, client);
    }
    // Back to the limit alone: the last control's clip would otherwise cut the strong focus ring,
    // which lies outside its control.
    clip_to_limit();
    if (strong_focus) draw_strong_focus(form);
    prune();
}

// r is the control in form coordinates, its left and top offset by its parent's origin: a child at
// 5,5 in a parent at 10,10 lands at 15,15. Memos and hidden controls are skipped with all their
// children. Children are clipped to the part of this control inside its own clip and are skipped
// once that part is empty. Focus dots are drawn only on the enabled focused control.
void FormRenderer::draw_tree(const Pass& pass, const ui::Control& c, int ox, int oy, Box clip) {
    if (!c.visible() || c.kind() == ui::ControlKind::memo) return;
    const Box r{ox + c.left(), oy + c.top(), c.width(), c.height()};
    const Box own = intersect(clip, r);
    // A label without a size shows its whole text, limited only by its parent.
    const bool auto_size = c.kind() == ui::ControlKind::label && (r.w == 0 || r.h == 0);
    const Box draw_clip = auto_size ? clip : own;
    if (!empty(draw_clip)) {
        set_clip(draw_clip);
        draw_control(c, r, pass.held);
        if (pass.focus == &c && c.enabled()) draw_focus(c, r);
    }
    if (empty(own)) return;
    auto kids = pass.tree.children.find(&c);
    if (kids == pass.tree.children.end()) return;
    for (const ui::Control* child : kids->second) draw_tree(pass, *child, r.x, r.y, own);
}

// held names the control being pressed and where, in form coordinates; a speed button also looks
// down while it is latched.
void FormRenderer::draw_control(const ui::Control& c, Box r, const Held& held) {
    const bool holding = held.control == &c;
    switch (c.kind()) {
        case ui::ControlKind::label:
            draw_label(static_cast<const ui::Label&>(c), r);
            break;
        case ui::ControlKind::panel:
            draw_panel(static_cast<const ui::Panel&>(c), r);
            break;
        case ui::ControlKind::button:
            draw_button(c, r, holding);
            break;
        case ui::ControlKind::speed_button:
            draw_button(c, r, holding || static_cast<const ui::SpeedButton&>(c).down());
            break;
        case ui::ControlKind::up_down: {
            // Split where the clicks are split.
            const int upper = r.h / 2;
            // For a control at y 20 that is 21 high, upper is 10, so a press at y 30 or below
            // lights the lower arrow.
            const bool lower = held.y >= r.y + upper;
            draw_arrow_button({r.x, r.y, r.w, upper}, ui::Arrow::up, holding && !lower,
                              c.enabled());
            draw_arrow_button({r.x, r.y + upper, r.w, r.h - upper}, ui::Arrow::down,
                              holding && lower, c.enabled());
            break;
        }
        case ui::ControlKind::spin_edit:
            draw_spin_edit(static_cast<const ui::SpinEdit&>(c), r, held);
            break;
        case ui::ControlKind::progress_bar:
            draw_progress(static_cast<const ui::ProgressBar&>(c), r);
            break;
        case ui::ControlKind::picture:
            draw_picture(static_cast<const ui::Picture&>(c), r);
            break;
        case ui::ControlKind::bevel:
            draw_bevel(static_cast<const ui::BevelBox&>(c), r);
            break;
        case ui::ControlKind::memo:
            break;
    }
}

// A transparent label leaves its parent showing beneath. Centring needs a width, so an auto-sized
// label, which has none, is drawn from its left edge.
void FormRenderer::draw_label(const ui::Label& c, Box r) {
    if (!c.transparent) fill(r, c.color());
    const std::string caption = app::shown(c);
    const ui::Font font = caption_font(c, caption);
    const TextTexture* t = text(font, font.color, caption);
    if (!t) return;
    const int x = c.centred && r.w > 0 ? out_x(r.x) + (out(r.w) - t->w) / 2 : out_x(r.x);
    put_text(t, font, caption, x, out_y(r.y), c.enabled());
}

// The caption is centred both ways; a bevel that is neither raised nor lowered draws no frame.
void FormRenderer::draw_panel(const ui::Panel& c, Box r) {
    fill(r, c.color());
    if (c.bevel == ui::Bevel::raised) frame(r, highlight, shadow);
    if (c.bevel == ui::Bevel::lowered) frame(r, shadow, highlight);
    const std::string caption = app::shown(c);
    const ui::Font font = caption_font(c, caption);
    const TextTexture* t = text(font, font.color, caption);
    if (!t) return;
    put_text(t, font, caption, out_x(r.x) + (out(r.w) - t->w) / 2,
             out_y(r.y) + (out(r.h) - t->h) / 2, c.enabled());
}

// Three looks: raised when up, a flat dark double frame for a pressed push button, and sunken for
// a speed button that is down. A down caption moves one zoomed pixel right and down, as if pushed
// in.
void FormRenderer::draw_button(const ui::Control& c, Box r, bool down) {
    fill(r, face);
    if (!down) {
        frame(r, highlight, dark_shadow);
        frame(inset(r, 1), face, shadow);
    } else if (c.kind() == ui::ControlKind::button) {
        frame(r, dark_shadow, dark_shadow);
        frame(inset(r, 1), shadow, shadow);
    } else {
        frame(r, shadow, highlight);
        frame(inset(r, 1), dark_shadow, face);
    }
    const std::string caption = app::shown(c);
    const ui::Font font = caption_font(c, caption);
    const TextTexture* t = text(font, font.color, caption);
    if (!t) return;
    const int shift = down ? out(1) : 0;
    put_text(t, font, caption, out_x(r.x) + (out(r.w) - t->w) / 2 + shift,
             out_y(r.y) + (out(r.h) - t->h) / 2 + shift, c.enabled());
}

// The arrow is a triangle of rows 1, 3, 5 and so on pixels wide, centred and as large as the inner
// room allows: 14 x 10 gives min(10/3, 6/2) = 3 rows. Up arrows have their tip on top. The arrow
// shifts one pixel with the button when pressed and is grey when disabled.
void FormRenderer::draw_arrow_button(Box r, ui::Arrow a, bool down, bool enabled) {
    if (empty(r)) return;
    fill(r, face);
    if (down) {
        frame(r, shadow, shadow);
    } else {
        frame(r, highlight, dark_shadow);
        frame(inset(r, 1), face, shadow);
    }
    const int rows = std::max(1, std::min((r.w - 4) / 3, (r.h - 4) / 2));
    const int shift = down ? 1 : 0;
    const int cx = r.x + (r.w - 1) / 2 + shift;
    const int top = r.y + (r.h - rows) / 2 + shift;
    for (int i = 0; i < rows; ++i) {
        const int y = a == ui::Arrow::up ? top + i : top + rows - 1 - i;
        fill({cx - i, y, 2 * i + 1, 1}, enabled ? ui::clBlack : shadow);
    }
}

// A sunken white field with the text at its left and a pair of arrow buttons at its right.
void FormRenderer::draw_spin_edit(const ui::SpinEdit& c, Box r, const Held& held) {
    fill(r, window_white);
    frame(r, shadow, highlight);
    frame(inset(r, 1), dark_shadow, face);
    // The arrows take the 16 pixels at the right, as the clicks do.
    const Box arrows{r.x + r.w - 16, r.y + 2, 14, r.h - 4};
    const Box text_area{r.x + 2, r.y + 2, r.w - 18, r.h - 4};
    if (const TextTexture* t = text(zoomed(c.font()), c.font().color, c.text())) {
        // The clip is saved in form coordinates so the text can be narrowed to the text area and
        // the control's clip put back before the arrows.
        const Box outer = clip_;
        set_clip(intersect(outer, text_area));
        if (!empty(clip_)) {
            put_text(t, zoomed(c.font()), c.text(), out_x(text_area.x + 2),
                     out_y(r.y) + (out(r.h) - t->h) / 2, c.enabled());
        }
        set_clip(outer);
    }
    // Only a press in the arrow column lights an arrow; a press on the text lights neither.
    const bool holding = held.control == &c && held.x >= arrows.x;
    const bool lower = held.y >= r.y + r.h / 2;
    const int upper = arrows.h / 2;
    draw_arrow_button({arrows.x, arrows.y, arrows.w, upper}, ui::Arrow::up, holding && !lower,
                      c.enabled());
    draw_arrow_button({arrows.x, arrows.y + upper, arrows.w, arrows.h - upper}, ui::Arrow::down,
                      holding && lower, c.enabled());
}

// position is a percentage of the inner width, filled with navy blocks two thirds as wide as they
// are high, at least 2, with 2-pixel gaps and the last one cut at the end. Inner 100 x 12 at 50
// gives end 50 and blocks 8 wide at 0, 10, 20, 30 and 40.
void FormRenderer::draw_progress(const ui::ProgressBar& c, Box r) {
    fill(r, face);
    frame(r, shadow, highlight);
    const Box inner = inset(r, 1);
    const Box blocks = inset(inner, 1);
    if (empty(blocks)) return;
    const int end = blocks.x + blocks.w * c.position() / 100;
    const int block = std::max(2, blocks.h * 2 / 3);
    for (int x = blocks.x; x < end; x += block + 2) {
        fill({x, blocks.y, std::min(block, end - x), blocks.h}, ui::clNavy);
    }
}

// The frame shape draws a sunken rectangle; any other shape an etched line along the bottom: a
// shadow row above a highlight row.
void FormRenderer::draw_bevel(const ui::BevelBox& c, Box r) {
    if (c.shape == ui::BevelBox::Shape::frame) {
        frame(r, shadow, highlight);
    } else {
        fill({r.x, r.y + r.h - 2, r.w, 1}, shadow);
        fill({r.x, r.y + r.h - 1, r.w, 1}, highlight);
    }
}

// One texture per picture control, made at the image's size times the zoom and remade when either
// changes. Pixels are uploaded only when the image's generation differs from the one last
// uploaded. Entries are keyed by the control's address and freed only with the renderer.
void FormRenderer::draw_picture(const ui::Picture& c, Box r) {
    const ui::Image& img = c.canvas();
    if (img.empty()) return;
    const int z = view_.zoom;
    PictureTexture& t = pictures_[&c];
    if (t.texture && (t.w != img.width() || t.h != img.height() || t.zoom != z)) {
        SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
    }
    if (!t.texture) {
        t.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                              img.width() * z, img.height() * z);
        if (!t.texture) {
            fail(std::string("cannot make a picture texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
        t.w = img.width();
        t.h = img.height();
        t.zoom = z;
        t.generation = 0;
    }
    if (t.generation != img.generation()) {
        // ui::Color is 0xRRGGBB in 32 bits: the texture's own layout, so it goes up as it is.
        const ui::Color* pixels = img.pixels().data();
        void* locked = nullptr;
        int pitch = 0;
        // At zoom 1 the image goes up as one block; at larger zooms the texture is locked and each
        // pixel is written as a z x z square.
        if (z == 1) {
            SDL_UpdateTexture(t.texture, nullptr, pixels,
                              t.w * static_cast<int>(sizeof(ui::Color)));
        } else if (SDL_LockTexture(t.texture, nullptr, &locked, &pitch) == 0) {
            // Each pixel a z x z block, written straight into the texture.
            const std::size_t row = static_cast<std::size_t>(t.w) * z;
            for (int y = 0; y < t.h; ++y) {
                // pitch is in bytes, so source row y starts z output rows down: pitch * y * z
                // bytes. At z = 3, pixel x fills out[3x] to out[3x + 2], and the finished row is
                // then copied to the next two rows.
                auto* out = reinterpret_cast<ui::Color*>(static_cast<char*>(locked) +
                                                         static_cast<std::size_t>(pitch) * y * z);
                for (int x = 0; x < t.w; ++x) std::fill_n(out + x * z, z, pixels[y * t.w + x]);
                for (int k = 1; k < z; ++k) {
                    std::copy_n(out, row,
                                reinterpret_cast<ui::Color*>(reinterpret_cast<char*>(out) +
                                                             static_cast<std::size_t>(pitch) * k));
                }
            }
            SDL_UnlockTexture(t.texture);
        }
        t.generation = img.generation();
    }
    const SDL_Rect dst{out_x(r.x), out_y(r.y), out(t.w), out(t.h)};
    SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
}

// A dotted rectangle 3 pixels inside the control, 2 inside an up-down, and over the text area of a
// spin edit. A dot goes wherever x + y is even; the dots are collected in the reused dots_ buffer
// and drawn in one call.
void FormRenderer::draw_focus(const ui::Control& c, Box r) {
    Box f = inset(r, 3);
    if (c.kind() == ui::ControlKind::up_down) f = inset(r, 2);
    if (c.kind() == ui::ControlKind::spin_edit) f = {r.x + 2, r.y + 2, r.w - 18, r.h - 4};
    if (empty(f)) return;
    dots_.clear();
    // Every other pixel, by position, so the dots stay put whatever the rectangle's size.
    auto dot = [this](int x, int y) {
        if (((x + y) & 1) == 0) dots_.push_back({out_x(x), out_y(y), out(1), out(1)});
    };
    for (int x = f.x; x < f.x + f.w; ++x) {
        dot(x, f.y);
        dot(x, f.y + f.h - 1);
    }
    for (int y = f.y + 1; y < f.y + f.h - 1; ++y) {
        dot(f.x, y);
        dot(f.x + f.w - 1, y);
    }
    color(ui::clBlack);
    SDL_RenderFillRects(renderer_, dots_.data(), static_cast<int>(dots_.size()));
}

// Black, a yellow band, black: seen on a light face and on a dark picture alike. It lies just
// outside the control, over the gap to its neighbours, which is never narrower than 7 pixels.
void FormRenderer::draw_strong_focus(const ui::Form& form) {
    // The box lies 4 pixels outside the control on every side, in client coordinates, and the four
    // nested one-pixel frames fill that margin exactly: a control at {10,10,50,20} gets a box at
    // {6,6,58,28}.
    const ui::Control* c = form.focus();
    if (!c || !c->showing() || !c->enabled()) return;
    const ui::Rect r = form.client_rect(*c);
    const Box b{r.left - 4, r.top - 4, r.right - r.left + 8, r.bottom - r.top + 8};
    frame(b, ui::clBlack, ui::clBlack);
    frame(inset(b, 1), 0xFFFF00, 0xFFFF00);
    frame(inset(b, 2), 0xFFFF00, 0xFFFF00);
    frame(inset(b, 3), ui::clBlack, ui::clBlack);
}

// Black at alpha 144 of 255 over the form's client area. Blending is on only for this fill, so
// every later fill draws opaque again.
void FormRenderer::dim(const ui::Form& form) {
    clip_to_limit();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 144);
    const SDL_Rect all{out_x(0), out_y(0), out(form.client_width()), out(form.client_height())};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

// The first line is a 16-point bold title centred in its column; the rest are 12-point, 10 pixels
// in from the column's edge. Each line moves y down by the taller of its two texts, plus 8 after
// the title and 3 after the others. An empty text draws nothing.
void FormRenderer::draw_help(const ui::Form& form, ui::Rect sign,
                             const std::vector<std::pair<std::string, std::string>>& lines) {
    dim(form);
    const Box b{sign.left, sign.top, sign.right - sign.left, sign.bottom - sign.top};
    fill(b, face);
    frame(b, highlight, dark_shadow);
    frame(inset(b, 1), face, shadow);
    int y = out_y(b.y + 8);
    // Lines without a second column take the whole width.
    const bool two =
        std::any_of(lines.begin(), lines.end(), [](const auto& l) { return !l.second.empty(); });
    const int column = out(two ? b.w / 2 : b.w);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ui::Font font{i == 0 ? 16 : 12, i == 0, ui::clBlack};
        int h = 0;
        for (int side = 0; side < 2; ++side) {
            const std::string& s = side == 0 ? lines[i].first : lines[i].second;
            const TextTexture* t = text(zoomed(font), font.color, s);
            if (!t) continue;
            const int x = out_x(b.x) + side * column + (i == 0 ? (column - t->w) / 2 : out(10));
            put_text(t, zoomed(font), s, x, y, true);
            h = std::max(h, t->h);
        }
        y += h + out(i == 0 ? 8 : 3);
    }
}

// A rectangle's right and bottom edges are exclusive, so their differences are the width and
// height.
static FormRenderer::Box box_of(ui::Rect r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// One line of text, always enabled, vertically centred in the room and either centred or set
// against its left edge.
void FormRenderer::put_line(const ui::Font& font, const std::string& s, Box room, Align align) {
    const ui::Font at_zoom = zoomed(font);
    const TextTexture* t = text(at_zoom, font.color, s);
    if (!t) return;
    const int x = align == Align::centre ? out_x(room.x) + (out(room.w) - t->w) / 2 : out_x(room.x);
    put_text(t, at_zoom, s, x, out_y(room.y) + (out(room.h) - t->h) / 2, true);
}

void FormRenderer::draw_menu(const ui::Form& form, const app::MenuView& menu) {
    dim(form);
    const Box b = box_of(menu.panel);
    fill(b, face);
    frame(b, highlight, dark_shadow);
    frame(inset(b, 1), face, shadow);
    const Box title = box_of(menu.title_rect);
    put_line({menu.title_size, true, ui::clBlack}, menu.title,
             {title.x, title.y, title.w, title.h - 8}, Align::centre);
    // An etched line under the title.
    fill({b.x + 8, title.y + title.h - 6, b.w - 16, 1}, shadow);
    fill({b.x + 8, title.y + title.h - 5, b.w - 16, 1}, highlight);
    for (const auto& item : menu.items) draw_menu_item(item);
    const ui::Font line{app::MenuView::text_size, menu.line_is_message,
                        menu.line_is_message ? ui::clNavy : dark_shadow};
    put_line(line, menu.line, box_of(menu.line_rect), Align::centre);
}

// The focused item is lit as a chosen list entry, white on navy, and ringed in yellow: plain
// to see from across a room.
void FormRenderer::draw_menu_item(const app::MenuView::Item& item) {
    // A plain item is drawn as a raised button. A setting has its label on the left, in the room
    // the value box leaves, and its value in a sunken white box value_width wide at the right. The
    // yellow ring lies 2 pixels outside the item.
    const Box r = box_of(item.rect);
    const ui::Color ink = item.focused ? highlight : ui::clBlack;
    const ui::Font font{app::MenuView::text_size, item.focused, ink};
    if (!item.setting) {
        fill(r, item.focused ? ui::clNavy : face);
        frame(r, highlight, dark_shadow);
        frame(inset(r, 1), item.focused ? ui::clNavy : face, shadow);
        put_line(font, item.label, r, Align::centre);
    } else {
        if (item.focused) fill(r, ui::clNavy);
        put_line(font, item.label, {r.x + 6, r.y, r.w - app::MenuView::value_width - 8, r.h},
                 Align::left);
        const Box value{r.x + r.w - app::MenuView::value_width, r.y + 2,
                        app::MenuView::value_width - 2, r.h - 4};
        fill(value, window_white);
        frame(value, shadow, highlight);
        put_line({app::MenuView::text_size, false, ui::clBlack}, item.value, value, Align::centre);
    }
    if (item.focused) {
        const Box ring{r.x - 2, r.y - 2, r.w + 4, r.h + 4};
        frame(ring, 0xFFFF00, 0xFFFF00);
        frame(inset(ring, 1), 0xFFFF00, 0xFFFF00);
    }
}

// The help sign and the pause menu are drawn after the form, and only one of them, with the help
// sign first in line.
void FormRenderer::draw_all(const ui::Form& form, Held held, const Overlays& over) {
    draw(form, held, over.strong_focus);
    if (over.help) {
        draw_help(form, over.help->rect, over.help->lines);
    } else if (over.menu) {
        draw_menu(form, *over.menu);
    }
}

// The surface is made at the size ui::zoomed_viewport gives for the client at this zoom. A drawing
// error still leaves a written file, reported as drawn incompletely; a failed write replaces any
// drawing error.
std::string save_form_png(const ui::Form& form, const std::string& path, const app::MenuView* menu,
                          const HelpSign* help, bool strong_focus, int zoom) {
    const ui::Size client{form.client_width(), form.client_height()};
    if (client.w <= 0 || client.h <= 0) return "the form has no client area";
    const ui::Viewport view = ui::zoomed_viewport(client, {}, zoom);
    const int w = view.w, h = view.h;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return std::string("cannot make a surface: ") + SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return std::string("cannot make a software renderer: ") + SDL_GetError();
    }
    std::string error;
    {
        // Scoped so the renderer's textures are destroyed before the SDL renderer that made them.
        FormRenderer r(renderer);
        r.set_view(view);
        r.draw_all(form, {}, {menu, help, strong_focus});
        // Forces any batched drawing onto the surface before it is saved.
        SDL_RenderFlush(renderer);
        error = r.error();
    }
    SDL_DestroyRenderer(renderer);
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
    } else if (!error.empty()) {
        error = "drawn incompletely: " + error;
    }
    SDL_FreeSurface(surface);
    return error;
}

}  // namespace platform
