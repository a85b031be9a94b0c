/*
 * A form that adds itself to the game's application when built, and can close the title whenever
 * it closes.
 */
#include "app/screen.h"

#include "app/game.h"
#include "screens/title.h"

namespace app {

Screen::Screen(Game& game, std::string name) : ui::Form(game.app(), std::move(name)), game_(game) {
    game.app().add_form(*this);
}

void Screen::close_title_on_close() {
    on_close = [this] { game_.title().close(); };
}

}  // namespace app
