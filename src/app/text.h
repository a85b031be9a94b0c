#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ui {
class Control;
}

namespace app {

// Marks a text written in Japanese for the catalogue (xgettext reads this name); it is
// translated when it is shown, not here.
constexpr const char* N_(const char* japanese) {
    return japanese;
}

// The languages the game speaks: Japanese, its own, first, then every one the build has a
// catalogue for (po/LINGUAS).
const std::vector<std::string>& languages();

// The desktop's language as gettext reads it: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, the
// first that is set deciding. Japanese for "ja" and where none is set or the locale is C or
// POSIX; a language with a catalogue for itself; English for any other.
std::string language_from_environment(const std::function<const char*(const char*)>& getenv =
                                          [](const char* n) {
                                              return static_cast<const char*>(std::getenv(n));
                                          });

// Where the compiled catalogues lie: FOLDER/LANG/LC_MESSAGES/brellon.mo.
void set_catalogue_folder(const std::filesystem::path& folder);
// Every text shown from now on is in `language`, one of languages(); any other is refused.
// A language whose catalogue cannot be found shows the Japanese texts.
bool use_language(const std::string& language);
const std::string& language();

// Every text the game shows a player is written in Japanese in the source and passes through
// here when it is shown; it comes back in the player's language. A text the catalogue lacks
// comes back as written.
std::string tr(const std::string& japanese);
// The same in a language of one's choosing, whatever is shown now.
std::string tr_in(const std::string& language, const std::string& japanese);

// What a control shows: its caption in the player's language. A caption composed from a
// format ("%1$sが接近した") is composed again from the translated format, its words translated
// too, so a translation puts them where its own grammar wants them.
std::string shown(const ui::Control& c);

}  // namespace app
