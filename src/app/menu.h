#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "ui/image.h"
#include "ui/keys.h"

namespace app {

class Shell;

// The pause menu as it is drawn: every place in client coordinates and every text already in
// the player's language. The window and the driver's screenshots draw exactly this.
struct MenuView {
    // An item is a button (an action) or a setting's row: its label, and its value in a box.
    struct Item {
        std::string name;
        ui::Rect rect;
        std::string label;
        std::string value;
        bool setting = false;
        bool focused = false;
    };
    // Pixel sizes of the typeface: the title's (bold) and every other text's.
    int title_size = 16;
    static constexpr int text_size = 12;
    // Where a setting's value box starts, from its row's right edge.
    static constexpr int value_width = 104;

    ui::Rect panel;
    std::string title;
    ui::Rect title_rect;
    std::vector<Item> items;
    // The menu's last word (a refused key, say), or how to use the page when it has none.
    std::string line;
    bool line_is_message = false;
    ui::Rect line_rect;
};

// The menu's label for a setting, in Japanese: every row has one, or its own name.
std::string menu_label(std::string_view setting);
// How the menu shows a setting's value, in Japanese where it is a word ("オン", "日本語").
std::string menu_value_text(std::string_view setting, const SettingValue& value);

// Every text of the menu as written, for the translations: those with "%s" have a key's, a
// button's or a setting's name put in its place.
std::vector<std::string> menu_texts();

// The pause menu: its pages, the focused item, a binding waiting for its key, the last message.
// Shown whenever the game is paused and the help is not over it; the shell hands it the input
// then. Every value is read from the shell's settings and every change goes through
// Shell::set, so the menu and settings.toml always agree.
class Menu {
public:
    enum class Page { main, options, confirm };

    explicit Menu(Shell& shell) : shell_(shell) {}

    // The first page with Resume focused, nothing waiting, no message: as a pause opens it.
    void reset();

    Page page() const { return page_; }
    // The names of the page's items in order: "resume", "options", "help", "quit"; each setting
    // by its name in the settings table, then "defaults" and "back"; "yes" and "no".
    std::vector<std::string> items() const;
    const std::string& focused() const { return focus_; }
    // The focused item's value as settings.toml writes it; empty for an action.
    std::string value() const;
    // The message as shown, in the player's language of the moment; empty when there is none.
    std::string message() const;
    // Whether a binding waits for its new key or pad button.
    bool waiting() const { return !waiting_.empty(); }

    // Input while the menu is shown. Each returns false for what the menu does not take.
    bool key(const ui::KeyPress& k);
    bool pad(std::string_view button);
    // A click on an item (the left button acts, the right steps a value back) and a notch of
    // the wheel over one (+1 away from the player). False when no such item is on the page.
    bool click(std::string_view item, bool left);
    bool wheel(std::string_view item, int notches);

    // The menu drawn over a form of this client size, and the item at a point of it.
    MenuView view(int client_width, int client_height) const;
    std::optional<std::string> item_at(int x, int y, int client_width, int client_height) const;

private:
    void show(Page page, std::string focus);
    void move(int by);
    void act(const std::string& item);
    void back();
    // Steps a setting's value: wrapping goes round from one end of a range to the other.
    void step(const std::string& name, int by, bool wrap);
    void bind(const std::string& value);
    // A message kept in Japanese and translated as it is shown, so a change of language
    // changes it too; `part` fills its "%s", a setting's label to translate or a key's name.
    struct Message {
        const char* japanese = nullptr;
        std::string part;
        bool translate_part = false;
    };
    void say(const char* japanese, std::string part = {}, bool translate_part = false);
    // Ends a wait for a key or button, its message with it; or says it was cancelled.
    void stop_waiting();
    void cancel_waiting();
    bool on_page(std::string_view item) const;

    Shell& shell_;
    Page page_ = Page::main;
    std::string focus_ = "resume";
    std::string waiting_;  // the setting that waits for its key or button
    Message message_;
};

}  // namespace app
