#include "app/text.h"

#include <boost/locale/generator.hpp>
#include <boost/locale/message.hpp>
#include <map>

#include "ui/control.h"

#ifndef BRELLON_LANGUAGES
#define BRELLON_LANGUAGES ""
#endif

namespace app {

namespace {

constexpr const char* domain = "brellon";
constexpr const char* source_language = "ja";

// The language is one for the whole program, as gettext's own; only the user-interface thread
// reads or changes it.
struct Catalogues {
    std::filesystem::path folder;
    std::string language = source_language;
    // Made once per language: reading a catalogue is far slower than a lookup.
    std::map<std::string, std::locale> loaded;
};

Catalogues& catalogues() {
    static Catalogues c;
    return c;
}

const std::locale& locale_of(const std::string& language) {
    Catalogues& c = catalogues();
    auto it = c.loaded.find(language);
    if (it == c.loaded.end()) {
        boost::locale::generator gen;
        gen.add_messages_path(c.folder.string());
        gen.add_messages_domain(domain);
        // Named with its encoding: without one the catalogue's UTF-8 comes back empty. The
        // catalogue is read by Boost itself, so no locale of the system need be installed.
        it = c.loaded.emplace(language, gen(language + ".UTF-8")).first;
    }
    return it->second;
}

// "en_US.UTF-8" -> "en"; "C", "POSIX" and "C.UTF-8" have none.
std::string language_code(const std::string& value) {
    const std::string code = value.substr(0, value.find_first_of("_.@"));
    if (code == "C" || code == "POSIX") return "";
    return code;
}

bool known(const std::string& language) {
    for (const auto& l : languages()) {
        if (l == language) return true;
    }
    return false;
}

}  // namespace

const std::vector<std::string>& languages() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> l{source_language};
        std::string rest = BRELLON_LANGUAGES;
        std::size_t at = 0;
        while (at < rest.size()) {
            std::size_t end = rest.find_first_of(" ;", at);
            if (end == std::string::npos) end = rest.size();
            if (end > at) l.push_back(rest.substr(at, end - at));
            at = end + 1;
        }
        return l;
    }();
    return list;
}

std::string language_from_environment(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = getenv(name);
        if (!v || !*v) continue;
        const std::string value = v;
        // LANGUAGE is a list in order of preference: the first the game speaks.
        std::size_t at = 0;
        std::string first;
        while (at <= value.size()) {
            std::size_t end = value.find(':', at);
            if (end == std::string::npos) end = value.size();
            const std::string code = language_code(value.substr(at, end - at));
            if (first.empty()) first = code;
            if (!code.empty() && known(code)) return code;
            at = end + 1;
        }
        if (first.empty()) return source_language;
        return known("en") ? "en" : source_language;
    }
    return source_language;
}

void set_catalogue_folder(const std::filesystem::path& folder) {
    Catalogues& c = catalogues();
    if (c.folder == folder) return;
    c.folder = folder;
    c.loaded.clear();
}

bool use_language(const std::string& language) {
    if (!known(language)) return false;
    catalogues().language = language;
    return true;
}

const std::string& language() {
    return catalogues().language;
}

std::string tr_in(const std::string& language, const std::string& japanese) {
    if (language == source_language || japanese.empty()) return japanese;
    return boost::locale::gettext(japanese.c_str(), locale_of(language));
}

std::string tr(const std::string& japanese) {
    return tr_in(language(), japanese);
}

std::string shown(const ui::Control& c) {
    if (language() == source_language) return c.caption();
    if (c.caption_format().empty()) return tr(c.caption());
    const std::string format = tr(c.caption_format());
    // Untranslated, the caption as the game composed it.
    if (format == c.caption_format()) return c.caption();
    std::vector<std::string> words;
    for (const auto& w : c.caption_words()) words.push_back(tr(w));
    return ui::compose(format, words);
}

}  // namespace app
