/*
 * Builds the five screens once, each handed this Game, and starts on the title screen at a fixed
 * place. Moving between screens gives the new one the old one's place and client size, shows it,
 * runs its entry, and only then hides the old one.
 */
#include "app/game.h"

#include "bout/bout_screen.h"
#include "screens/edit.h"
#include "screens/story.h"
#include "screens/title.h"
#include "screens/vs.h"

namespace app {

Game::Game(ui::Application& app, const Pictures& pictures) : app_(app), pictures_(pictures) {
    form3_ = std::make_unique<screens::TitleScreen>(*this);
    form4_ = std::make_unique<screens::EditScreen>(*this);
    form1_ = std::make_unique<bout::BoutScreen>(*this);
    form2_ = std::make_unique<screens::VsScreen>(*this);
    form5_ = std::make_unique<screens::StoryScreen>(*this);
}

Game::~Game() = default;

void Game::start() {
    Screen& main = *form3_;
    main.set_left(192);
    main.set_top(107);
    main.show();
}

void Game::switch_screen(Screen& from, Screen& to) {
    to.set_top(from.top());
    to.set_left(from.left());
    to.set_client_height(from.client_height());
    to.set_client_width(from.client_width());
    // Shown and entered before the old screen hides, so a screen is on show at every step of the
    // switch.
    to.show();
    to.entry();
    from.hide();
}

}  // namespace app
