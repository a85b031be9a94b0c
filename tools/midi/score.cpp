/*
 * Compiles score text into MIDI track events in two passes. A Parser reads the text into a Score
 * of tracks, patterns, sections and a song order, checking each statement as it goes. An Arranger
 * then lays the song out in ticks and fills a Compiled with a leading conductor track and one
 * event list per declared track. Patterns are parsed once into notes and controls timed from their
 * own start, and the Arranger copies them, transposed, onto a track's channel wherever a section
 * line uses them. Both stages write into the same error string and stop at the first fault;
 * patterns and layer tracks are resolved only when arranging, so definitions may come in any
 * order.
 */
#include "score.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace midi {
namespace {

// Ticks in a whole note; every length is this divided by 1 to 64, so at 480 ticks a quarter a /4
// is 480 and a /64 is 30.
constexpr int whole_note = 4 * ticks_per_quarter;
// Zero-based; a track declared with channel 10 lands here, may leave out its program, and is the
// only kind that may play patterns naming drums.
constexpr int drum_channel = 9;  // channel 10 as musicians count

// The rank each TimedEvent carries beside its tick: at a shared tick offs rank below controls,
// controls below ons, and the closing all-notes-off last.
enum Order { note_off_order = 0, control_order = 1, note_on_order = 2, end_order = 3 };

// tick counts from the pattern's start; length is the sounding part after the gate is applied, not
// the step length.
struct Note {
    std::int64_t tick;
    int key;
    int velocity;
    std::int64_t length;
};

// tick counts from the pattern's start, like a Note's.
struct Control {
    std::int64_t tick;
    int number;
    int value;
};

// length is where the last step ends, the ticks one use advances; uses_drum_names keeps the
// pattern off every channel but the drum channel.
struct Pattern {
    std::int64_t length = 0;
    bool uses_drum_names = false;
    std::vector<Note> notes;
    std::vector<Control> controls;
};

// channel and program are stored zero-based though written 1-16 and 1-128; the other defaults
// apply when a setting is left out.
struct Track {
    std::string name;
    int channel = 0;
    int program = 0;
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
};

// repeat is 1 to 64 and transpose -48 to 48 semitones, as parse_use enforces.
struct Use {
    std::string pattern;  // empty for a bar of silence
    int transpose = 0;
    int repeat = 1;
};

// line is kept so faults found while arranging can still name a source line.
struct Layer {
    int line = 0;
    std::string track;
    std::vector<Use> uses;
};

// tempo holds the section's last tempo line and is emitted at the section's start; tempos then
// last until changed.
struct Section {
    int line = 0;
    std::optional<double> tempo;
    std::vector<Layer> layers;
};

struct Score {
    double tempo = 120.0;
    // Pattern bar lines are checked against the signature in force when that pattern is read,
    // while sections and silent bars use the last one given.
    int beats = 4;
    int beat_unit = 4;
    std::vector<Track> tracks;
    std::map<std::string, Pattern> patterns;
    std::map<std::string, Section> sections;
    // Section names in play order with repeats expanded, so "A*2 B" is stored as A, A, B;
    // song_line locates errors about them.
    std::vector<std::string> song;
    int song_line = 0;

    // 4/4 gives 1920 ticks at 480 a quarter, 6/8 gives 1920*6/8 = 1440, and 3/4 gives 1440 too.
    std::int64_t bar_ticks() const { return std::int64_t{whole_note} * beats / beat_unit; }
};

// Drum names mapped to General MIDI percussion keys 35-57, built once on first call.
const std::map<std::string, int>& drum_keys() {
    static const std::map<std::string, int> keys = {
        {"kick2", 35},  {"kick", 36},    {"rim", 37},    {"snare", 38}, {"clap", 39},
        {"snare2", 40}, {"tomf", 41},    {"hat", 42},    {"tomf2", 43}, {"phat", 44},
        {"toml", 45},   {"ohat", 46},    {"tomm", 47},   {"tommh", 48}, {"crash", 49},
        {"tomh", 50},   {"ride", 51},    {"china", 52},  {"bell", 53},  {"tamb", 54},
        {"splash", 55}, {"cowbell", 56}, {"crash2", 57},
    };
    return keys;
}

// The whole text must be an int with an optional leading minus; empty text, "+5", "5x" or a value
// too big for int give nothing.
std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// c4 is middle C (60); sharps with #, flats with b; octaves from -1.
std::optional<int> parse_note_name(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // Semitones above C for each letter in alphabetical order, so letter - 'a' indexes it.
    static constexpr std::array<int, 7> steps = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g') {
        return std::nullopt;
    }
    int key = steps[static_cast<std::size_t>(letter - 'a')];
    std::size_t i = 1;
    // A 'b' straight after the letter is always a flat: bb4 is 10 + 60 = 70, while b4 is 11 + 60 =
    // 71.
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        key += text[i] == '#' ? 1 : -1;
        ++i;
    }
    auto octave = parse_int(text.substr(i));
    if (!octave) {
        return std::nullopt;
    }
    // f#3 gives 5 + 1 = 6, plus (3+1)*12 = 54; c-1 is 0, g9 is 127, and cb-1 or g#9 fall outside
    // and are refused.
    key += (*octave + 1) * 12;
    if (key < 0 || key > 127) {
        return std::nullopt;
    }
    return key;
}

// Sums terms joined by '+': "2+8" is 960 + 240 = 1200 at 480 a quarter.
std::optional<std::int64_t> parse_length(std::string_view text) {
    std::int64_t total = 0;
    while (!text.empty()) {
        auto plus = text.find('+');
        std::string_view term = text.substr(0, plus);
        text = plus == std::string_view::npos ? std::string_view{} : text.substr(plus + 1);
        // A trailing '+' is refused here; a leading or doubled one leaves an empty term, which
        // parse_int refuses.
        if (plus != std::string_view::npos && text.empty()) {
            return std::nullopt;
        }
        int dots = 0;
        bool triplet = false;
        // '.' and 't' are stripped from the end in any order; at most one dot is allowed, and
        // never a dot with a triplet.
        while (!term.empty() && (term.back() == '.' || term.back() == 't')) {
            if (term.back() == '.') {
                ++dots;
            } else {
                triplet = true;
            }
            term.remove_suffix(1);
        }
        auto division = parse_int(term);
        if (!division ||
            (*division != 1 && *division != 2 && *division != 4 && *division != 8 &&
             *division != 16 && *division != 32 && *division != 64) ||
            dots > 1 || (dots == 1 && triplet)) {
            return std::nullopt;
        }
        // At 480 a quarter: "8" is 240, "8." is 360, "8t" is 160, "64t" is 20.
        std::int64_t ticks = whole_note / *division;
        if (dots == 1) {
            ticks = ticks * 3 / 2;
        }
        if (triplet) {
            ticks = ticks * 2 / 3;
        }
        total += ticks;
    }
    // Only empty text sums to 0, since the shortest term is still 20 ticks.
    return total > 0 ? std::optional(total) : std::nullopt;
}

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// Fills a Score from text; line_ is the source line being read, and fail prefixes it to each
// message.
class Parser {
public:
    explicit Parser(std::string& error) : error_(error) {}

    // Blank and comment-only lines are dropped first, keeping source numbers; each block closes at
    // the first later line beginning "end", so blocks do not nest, and a stray "end" reaches
    // parse_statement as an unknown statement.
    bool parse(const std::string& text, Score& score) {
        std::istringstream in(text);
        std::string raw;
        std::vector<std::pair<int, std::vector<std::string>>> lines;
        int number = 0;
        while (std::getline(in, raw)) {
            ++number;
            auto words = split_words(strip_comment(raw));
            if (!words.empty()) {
                lines.emplace_back(number, std::move(words));
            }
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            line_ = lines[i].first;
            const auto& words = lines[i].second;
            const std::string& keyword = words[0];
            if (keyword == "pattern" || keyword == "section") {
                if (words.size() != 2) {
                    return fail(keyword + " needs exactly one name");
                }
                std::size_t end = i + 1;
                while (end < lines.size() && lines[end].second[0] != "end") {
                    ++end;
                }
                if (end == lines.size()) {
                    return fail(keyword + " " + words[1] + " has no end");
                }
                std::vector<std::pair<int, std::vector<std::string>>> body(
                    lines.begin() + static_cast<std::ptrdiff_t>(i + 1),
                    lines.begin() + static_cast<std::ptrdiff_t>(end));
                bool ok = keyword == "pattern" ? parse_pattern(words[1], body, score)
                                               : parse_section(words[1], body, score);
                if (!ok) {
                    return false;
                }
                // Jumping to the "end" line lets the loop's increment step past it.
                i = end;
            } else if (!parse_statement(words, score)) {
                return false;
            }
        }
        // Cross-checks run only after every statement is read, so the song may name sections
        // defined below it.
        return check(score);
    }

private:
    // '#' starts a comment at the start of a word; inside a word it is a sharp (f#3).
    static std::string strip_comment(const std::string& line) {
        // "f#3" keeps its sharp, while "# note" and "c4 #x" are cut at the '#'.
        for (std::size_t i = 0; i < line.size(); ++i) {
            bool word_start = i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]));
            if (line[i] == '#' && word_start) {
                return line.substr(0, i);
            }
        }
        return line;
    }

    // line_ 0 drops the prefix, used for faults of the whole score.
    bool fail(const std::string& message) {
        error_ = line_ > 0 ? "line " + std::to_string(line_) + ": " + message : message;
        return false;
    }

    bool parse_statement(const std::vector<std::string>& words, Score& score) {
        const std::string& keyword = words[0];
        if (keyword == "tempo") {
            if (words.size() != 2 || !parse_tempo(words[1], score.tempo)) {
                return fail("tempo needs a number of beats per minute between 20 and 400");
            }
            return true;
        }
        if (keyword == "time") {
            // Only a single word containing '/' is split; anything else leaves beats empty and
            // fails.
            auto slash = words.size() == 2 ? words[1].find('/') : std::string::npos;
            std::optional<int> beats, unit;
            if (slash != std::string::npos) {
                beats = parse_int(std::string_view(words[1]).substr(0, slash));
                unit = parse_int(std::string_view(words[1]).substr(slash + 1));
            }
            if (!beats || !unit || *beats < 1 || *beats > 32 ||
                (*unit != 2 && *unit != 4 && *unit != 8 && *unit != 16)) {
                return fail("time needs a signature like 4/4 or 6/8");
            }
            score.beats = *beats;
            score.beat_unit = *unit;
            return true;
        }
        if (keyword == "track") {
            return parse_track(words, score);
        }
        if (keyword == "song") {
            // A second song line fails even if the first was valid.
            if (!score.song.empty()) {
                return fail("a score has one song line");
            }
            score.song_line = line_;
            for (std::size_t i = 1; i < words.size(); ++i) {
                Use use;
                // Song entries may repeat but not transpose, and "_" is not a section.
                if (!parse_use(words[i], use) || use.transpose != 0 || use.pattern.empty()) {
                    return fail("song entries are section names, optionally *N: " + words[i]);
                }
                for (int k = 0; k < use.repeat; ++k) {
                    score.song.push_back(use.pattern);
                }
            }
            if (score.song.empty()) {
                return fail("song lists no sections");
            }
            return true;
        }
        return fail("unknown statement " + keyword);
    }

    static bool parse_tempo(const std::string& word, double& tempo) {
        std::istringstream in(word);
        double value = 0;
        // The eof test refuses trailing text such as "120bpm"; "146.5" is accepted.
        if (!(in >> value) || !in.eof() || value < 20.0 || value > 400.0) {
            return false;
        }
        tempo = value;
        return true;
    }

    bool parse_track(const std::vector<std::string>& words, Score& score) {
        // The keyword, a name, then setting and value pairs make an even count.
        if (words.size() < 2 || words.size() % 2 != 0) {
            return fail("track needs a name and then pairs of setting and value");
        }
        Track track;
        track.name = words[1];
        bool has_channel = false;
        bool has_program = false;
        for (std::size_t i = 2; i + 1 < words.size(); i += 2) {
            auto value = parse_int(words[i + 1]);
            const std::string& key = words[i];
            auto in_range = [&](int low, int high) {
                return value && *value >= low && *value <= high;
            };
            // A repeated setting overwrites the earlier one; an unknown key and an out-of-range
            // value fail alike.
            if (key == "channel" && in_range(1, 16)) {
                track.channel = *value - 1;
                has_channel = true;
            } else if (key == "program" && in_range(1, 128)) {
                track.program = *value - 1;
                has_program = true;
            } else if (key == "volume" && in_range(0, 127)) {
                track.volume = *value;
            } else if (key == "pan" && in_range(0, 127)) {
                track.pan = *value;
            } else if (key == "reverb" && in_range(0, 127)) {
                track.reverb = *value;
            } else if (key == "chorus" && in_range(0, 127)) {
                track.chorus = *value;
            } else {
                return fail("track " + track.name + ": bad setting " + key + " " + words[i + 1]);
            }
        }
        if (!has_channel) {
            return fail("track " + track.name + " needs a channel");
        }
        // A drum track without a program keeps 0, which open_tracks still sends as a program
        // change.
        if (!has_program && track.channel != drum_channel) {
            return fail("track " + track.name + " needs a program");
        }
        // Each new track is compared with all earlier ones, so every pair is checked once across
        // the declarations.
        for (const auto& other : score.tracks) {
            if (other.name == track.name) {
                return fail("track " + track.name + " is declared twice");
            }
            if (other.channel == track.channel) {
                return fail("tracks " + other.name + " and " + track.name + " share a channel");
            }
        }
        score.tracks.push_back(track);
        return true;
    }

    // Where the reading of a pattern stands: its time, its bar, and the settings that carry on
    // from step to step.
    struct PatternCursor {
        // now counts ticks from the pattern's start; length carries to steps written without one
        // and starts at a quarter.
        std::int64_t now = 0;
        std::int64_t bar_start = 0;
        int bar = 1;
        std::int64_t length = whole_note / 4;
        int velocity = 90;
        int gate = 90;
    };

    bool parse_pattern(const std::string& name,
                       const std::vector<std::pair<int, std::vector<std::string>>>& body,
                       Score& score) {
        if (score.patterns.count(name) != 0) {
            return fail("pattern " + name + " is defined twice");
        }
        Pattern pattern;
        PatternCursor at;
        for (const auto& [number, words] : body) {
            line_ = number;
            for (const auto& word : words) {
                if (!parse_pattern_word(name, word, score, pattern, at)) {
                    return false;
                }
            }
        }
        // Only a pattern with no steps stays at 0; a pattern of rests counts as not empty.
        if (at.now == 0) {
            return fail("pattern " + name + " is empty");
        }
        // The length ends at the last step, not the last bar line, so a trailing bar without '|'
        // goes unchecked here.
        pattern.length = at.now;
        score.patterns.emplace(name, std::move(pattern));
        return true;
    }

    // A bar line, a setting (v96, gate=80, cc11=100) or a step.
    bool parse_pattern_word(const std::string& name, const std::string& word, const Score& score,
                            Pattern& pattern, PatternCursor& at) {
        if (word == "|") {
            return close_bar(name, score, at);
        }
        // Tested before steps so v96 is a setting; v0 becomes 1 and v200 becomes 127.
        if (word.size() > 1 && word[0] == 'v' && parse_int(word.substr(1))) {
            at.velocity = std::clamp(*parse_int(word.substr(1)), 1, 127);
            return true;
        }
        if (word == "gate") {
            return fail("gate needs its percentage joined to it, like gate=80");
        }
        // rfind with position 0 is a prefix test.
        if (word.rfind("gate=", 0) == 0) {
            auto value = parse_int(word.substr(5));
            if (!value || *value < 1 || *value > 100) {
                return fail("gate is a percentage from 1 to 100: " + word);
            }
            at.gate = *value;
            return true;
        }
        // Every word starting with "cc" is taken as a controller change and never reaches
        // parse_step.
        if (word.rfind("cc", 0) == 0) {
            return parse_control(word, pattern, at.now);
        }
        return parse_step(word, pattern, at.now, at.length, at.velocity, at.gate);
    }

    // The bar it closes must be exactly one bar long.
    bool close_bar(const std::string& name, const Score& score, PatternCursor& at) {
        // In 4/4 at 480 a quarter, "c4 d4 e4 |" closes a bar of 1440 ticks instead of 1920 and
        // fails.
        if (at.now - at.bar_start != score.bar_ticks()) {
            return fail("bar " + std::to_string(at.bar) + " of pattern " + name + " is " +
                        std::to_string(at.now - at.bar_start) + " ticks long, not " +
                        std::to_string(score.bar_ticks()) + " (" +
                        std::to_string(ticks_per_quarter) + " a quarter note)");
        }
        at.bar_start = at.now;
        ++at.bar;
        return true;
    }

    // cc11=100: a controller change at this point.
    bool parse_control(const std::string& word, Pattern& pattern, std::int64_t now) {
        auto eq = word.find('=');
        std::optional<int> number_cc, value;
        if (eq != std::string::npos) {
            // The controller number is the text between "cc" and '='.
            number_cc = parse_int(word.substr(2, eq - 2));
            value = parse_int(word.substr(eq + 1));
        }
        // Numbers 120-127 are refused, as those are the MIDI channel mode messages.
        if (!number_cc || !value || *number_cc < 0 || *number_cc > 119 || *value < 0 ||
            *value > 127) {
            return fail("controller changes look like cc11=100: " + word);
        }
        pattern.controls.push_back({now, *number_cc, *value});
        return true;
    }

    // One note, chord or rest with its optional length and accent.
    bool parse_step(const std::string& word, Pattern& pattern, std::int64_t& now,
                    std::int64_t& length, int velocity, int gate) {
        // Accents add up from the end: "c4!!" is +40 and "c4!?" is -10.
        std::string_view rest = word;
        int accent = 0;
        while (!rest.empty() && (rest.back() == '!' || rest.back() == '?')) {
            accent += rest.back() == '!' ? 20 : -30;
            rest.remove_suffix(1);
        }
        auto slash = rest.find('/');
        std::string_view pitches = rest.substr(0, slash);
        if (slash != std::string_view::npos) {
            auto parsed = parse_length(rest.substr(slash + 1));
            if (!parsed) {
                return fail("bad length in " + word);
            }
            // length is the cursor's own field, so the new length carries to following steps.
            length = *parsed;
        }
        // Only a step whose whole pitch part is "r" rests; "r+c4" fails on the 'r'.
        if (pitches != "r") {
            while (!pitches.empty()) {
                auto plus = pitches.find('+');
                std::string key_name(pitches.substr(0, plus));
                pitches =
                    plus == std::string_view::npos ? std::string_view{} : pitches.substr(plus + 1);
                std::optional<int> key;
                // Drum names are tried first, then nN key numbers, then note names.
                auto drum = drum_keys().find(key_name);
                if (drum != drum_keys().end()) {
                    key = drum->second;
                    pattern.uses_drum_names = true;
                } else if (key_name.size() > 1 && key_name[0] == 'n') {
                    key = parse_int(key_name.substr(1));
                    if (key && (*key < 0 || *key > 127)) {
                        key.reset();
                    }
                } else {
                    key = parse_note_name(key_name);
                }
                if (!key) {
                    return fail("not a note, drum or rest: " + key_name +
                                (key_name == word ? std::string{} : " in " + word));
                }
                // Velocity 90 with '!' gives 110; accents cannot push it below 1 or above 127.
                int v = std::clamp(velocity + accent, 1, 127);
                // A quarter of 480 at gate 90 sounds 432 ticks; a /64t of 20 at gate 1 would round
                // to 0, so at least 1 is kept.
                std::int64_t sounding = std::max<std::int64_t>(1, length * gate / 100);
                pattern.notes.push_back({now, *key, v, sounding});
            }
        }
        // Time advances by the full length for notes and rests alike; chord notes all start at the
        // same now.
        now += length;
        return true;
    }

    // NAME, NAME*3, NAME+5, NAME-2*2, or _ for a bar of silence.
    static bool parse_use(const std::string& word, Use& use) {
        std::string_view text = word;
        auto star = text.find('*');
        if (star != std::string_view::npos) {
            auto repeat = parse_int(text.substr(star + 1));
            if (!repeat || *repeat < 1 || *repeat > 64) {
                return false;
            }
            use.repeat = *repeat;
            text = text.substr(0, star);
        }
        // The first '+' or '-' starts the shift, so a usable pattern name holds neither.
        auto sign = text.find_first_of("+-");
        if (sign != std::string_view::npos) {
            // The '+' is skipped because parse_int refuses it; a '-' is kept so the shift reads
            // negative.
            auto shift = parse_int(text.substr(sign + (text[sign] == '+' ? 1 : 0)));
            if (!shift || *shift < -48 || *shift > 48) {
                return false;
            }
            use.transpose = *shift;
            text = text.substr(0, sign);
        }
        if (text.empty()) {
            return false;
        }
        // An empty pattern name marks a bar of silence.
        use.pattern = text == "_" ? std::string{} : std::string(text);
        return true;
    }

    bool parse_section(const std::string& name,
                       const std::vector<std::pair<int, std::vector<std::string>>>& body,
                       Score& score) {
        if (score.sections.count(name) != 0) {
            return fail("section " + name + " is defined twice");
        }
        Section section;
        // line_ still holds the section's header line here.
        section.line = line_;
        std::vector<std::pair<int, std::vector<std::string>>> joined;
        if (!join_continued_lines(body, joined)) {
            line_ = body.back().first;
            return fail("the last line of section " + name + " ends in a backslash");
        }
        for (const auto& [number, words] : joined) {
            line_ = number;
            // A tempo line may stand anywhere in the section; the last one wins.
            if (words[0] == "tempo") {
                double tempo = 0;
                if (words.size() != 2 || !parse_tempo(words[1], tempo)) {
                    return fail("tempo needs a number of beats per minute between 20 and 400");
                }
                section.tempo = tempo;
                continue;
            }
            Layer layer;
            if (!parse_layer(number, words, layer)) {
                return false;
            }
            section.layers.push_back(std::move(layer));
        }
        if (section.layers.empty()) {
            return fail("section " + name + " is empty");
        }
        score.sections.emplace(name, std::move(section));
        return true;
    }

    // A line that ends in a lone backslash goes on in the next one. False when the last does.
    static bool join_continued_lines(
        const std::vector<std::pair<int, std::vector<std::string>>>& body,
        std::vector<std::pair<int, std::vector<std::string>>>& joined) {
        // Only a separate "\" word continues a line, and the words carry on under the first line's
        // number.
        bool continues = false;
        for (const auto& [number, words] : body) {
            if (continues) {
                joined.back().second.insert(joined.back().second.end(), words.begin(), words.end());
            } else {
                joined.emplace_back(number, words);
            }
            continues = joined.back().second.back() == "\\";
            if (continues) {
                joined.back().second.pop_back();
            }
        }
        return !continues;
    }

    // bass: root-5*2 root+3
    bool parse_layer(int number, const std::vector<std::string>& words, Layer& layer) {
        // "bass:" needs a name before the colon, so a lone ":" fails; whether the track exists is
        // checked when arranging.
        if (words[0].size() < 2 || words[0].back() != ':') {
            return fail("section lines start with a track name and a colon, like bass:");
        }
        layer.line = number;
        layer.track = words[0].substr(0, words[0].size() - 1);
        for (std::size_t i = 1; i < words.size(); ++i) {
            Use use;
            if (!parse_use(words[i], use)) {
                return fail("not a pattern use: " + words[i]);
            }
            layer.uses.push_back(use);
        }
        if (layer.uses.empty()) {
            return fail("track " + layer.track + " plays nothing here");
        }
        return true;
    }

    // Only song entries are resolved here; patterns and layer tracks are looked up by the
    // Arranger.
    bool check(const Score& score) {
        if (score.tracks.empty()) {
            line_ = 0;
            return fail("the score declares no tracks");
        }
        if (score.song.empty()) {
            line_ = 0;
            return fail("the score has no song line");
        }
        for (const auto& name : score.song) {
            if (score.sections.count(name) == 0) {
                line_ = score.song_line;
                return fail("no section named " + name);
            }
        }
        return true;
    }

    std::string& error_;
    int line_ = 0;
};

// Keeps the low 8 bits of value.
std::uint8_t byte(int value) {
    return static_cast<std::uint8_t>(value);
}

// Microseconds per quarter, rounded: 120 gives 500000 and 146 gives 410959; at the lowest tempo of
// 20 it is 3000000, which fits three bytes.
TimedEvent tempo_event(std::int64_t tick, double bpm) {
    auto us = static_cast<std::uint32_t>(60000000.0 / bpm + 0.5);
    return TimedEvent{tick,
                      control_order,
                      {0xFF, 0x51, 0x03, byte(us >> 16), byte((us >> 8) & 0xFF), byte(us & 0xFF)}};
}

// Lays the song out in time: each section's layers start together and must be equally long.
class Arranger {
public:
    Arranger(const Score& score, Compiled& out, std::string& error)
        : score_(score), out_(out), error_(error) {}

    // open_tracks must run first: it clears the output and puts the conductor at index 0, which
    // open_conductor then fills.
    bool arrange() {
        open_tracks();
        open_conductor();
        std::int64_t now = 0;
        for (const auto& name : score_.song) {
            if (!place_section(name, now)) {
                return false;
            }
        }
        close_channels(now);
        out_.end_tick = now;
        return true;
    }

private:
    bool fail(int line, const std::string& message) {
        error_ = "line " + std::to_string(line) + ": " + message;
        return false;
    }

    // The conductor, then each declared track with its program and mixer settings at tick 0.
    void open_tracks() {
        // Clearing first keeps the conductor at index 0 and declared track i at i + 1, as
        // track_index_ records.
        out_.tracks.clear();
        out_.tracks.push_back({"conductor", {}});
        for (std::size_t i = 0; i < score_.tracks.size(); ++i) {
            const Track& track = score_.tracks[i];
            track_index_[track.name] = i + 1;
            TrackEvents events{track.name, {}};
            int status = 0xB0 | track.channel;
            // A program change and CC7 volume, CC10 pan, CC91 reverb and CC93 chorus, all at tick
            // 0 with control rank.
            events.events.push_back(
                {0, control_order, {byte(0xC0 | track.channel), byte(track.program)}});
            for (auto [number, value] : {std::pair{7, track.volume},
                                         {10, track.pan},
                                         {91, track.reverb},
                                         {93, track.chorus}}) {
                events.events.push_back(
                    {0, control_order, {byte(status), byte(number), byte(value)}});
            }
            out_.tracks.push_back(std::move(events));
        }
    }

    // The time signature and the opening tempo.
    void open_conductor() {
        auto& conductor = out_.tracks.front().events;
        int denominator_power = 0;
        // The time signature stores the denominator as a power of two: 8 gives 3, 4 gives 2.
        while ((1 << denominator_power) < score_.beat_unit) {
            ++denominator_power;
        }
        // The 24 and 8 are MIDI clocks per metronome click and 32nd notes per quarter in the time
        // signature meta event.
        conductor.push_back(
            {0,
             control_order,
             {0xFF, 0x58, 0x04, byte(score_.beats), byte(denominator_power), 24, 8}});
        conductor.push_back(tempo_event(0, score_.tempo));
    }

    // One section of the song at `now`, which it moves on to its end.
    bool place_section(const std::string& name, std::int64_t& now) {
        // at() finds every name, since check verified the song's sections.
        const Section& section = score_.sections.at(name);
        if (section.tempo) {
            out_.tracks.front().events.push_back(tempo_event(now, *section.tempo));
        }
        std::optional<std::int64_t> section_length;
        // Each layer starts at the same now; a track on several lines writes all of them into one
        // event list.
        for (const auto& layer : section.layers) {
            std::int64_t at = now;
            if (!place_layer(layer, at)) {
                return false;
            }
            std::int64_t length = at - now;
            if (section_length && *section_length != length) {
                return fail(layer.line, "in section " + name + ", " + layer.track + " lasts " +
                                            std::to_string(length) + " ticks but the lines " +
                                            "before it last " + std::to_string(*section_length));
            }
            section_length = length;
        }
        // section_length is set, because parse_section refuses sections with no layers; 2880 ticks
        // in 4/4 is 1.5 bars and fails.
        if (*section_length % score_.bar_ticks() != 0) {
            return fail(section.line, "section " + name + " is not a whole number of bars");
        }
        now += *section_length;
        return true;
    }

    // One line of a section: its uses one after another from `at`, which it moves on.
    bool place_layer(const Layer& layer, std::int64_t& at) {
        auto found = track_index_.find(layer.track);
        if (found == track_index_.end()) {
            return fail(layer.line, "no track named " + layer.track);
        }
        const Track& track = score_.tracks[found->second - 1];
        auto& events = out_.tracks[found->second].events;
        // The track counts as used once it has a line, even one of only silence.
        used_tracks_.insert(found->second);
        for (const auto& use : layer.uses) {
            for (int k = 0; k < use.repeat; ++k) {
                if (use.pattern.empty()) {
                    // A "_" advances one bar at the final signature and writes no events.
                    at += score_.bar_ticks();
                    continue;
                }
                if (!place_pattern(layer, track, use, at, events)) {
                    return false;
                }
            }
        }
        return true;
    }

    // One use of a pattern on a track at `at`, which it moves on by the pattern's length.
    bool place_pattern(const Layer& layer, const Track& track, const Use& use, std::int64_t& at,
                       std::vector<TimedEvent>& events) {
        auto pattern_it = score_.patterns.find(use.pattern);
        if (pattern_it == score_.patterns.end()) {
            return fail(layer.line, "no pattern named " + use.pattern);
        }
        const Pattern& pattern = pattern_it->second;
        bool drums = track.channel == drum_channel;
        if (!drums && pattern.uses_drum_names) {
            return fail(layer.line, "pattern " + use.pattern + " names drums but " + track.name +
                                        " is not on the drum channel");
        }
        if (drums && use.transpose != 0) {
            return fail(layer.line, "drum patterns cannot be transposed");
        }
        for (const auto& note : pattern.notes) {
            int key = note.key + use.transpose;
            if (key < 0 || key > 127) {
                return fail(layer.line,
                            "transposing " + use.pattern + " leaves the MIDI key range");
            }
            // Pattern ticks are relative, so the note starts at the use's start plus its own tick.
            std::int64_t on = at + note.tick;
            events.push_back(
                {on, note_on_order, {byte(0x90 | track.channel), byte(key), byte(note.velocity)}});
            // A note-on of velocity 0 ends the note, which keeps running status.
            events.push_back(
                {on + note.length, note_off_order, {byte(0x90 | track.channel), byte(key), 0}});
        }
        for (const auto& control : pattern.controls) {
            events.push_back(
                {at + control.tick,
                 control_order,
                 {byte(0xB0 | track.channel), byte(control.number), byte(control.value)}});
        }
        // The next use starts where this pattern's last step ends.
        at += pattern.length;
        return true;
    }

    // Every used channel is silenced on the last bar line, so a restart begins clean.
    void close_channels(std::int64_t now) {
        // Tracks that no section line played get no all-notes-off; the set yields each used track
        // once, in ascending order.
        for (std::size_t index : used_tracks_) {
            int channel = score_.tracks[index - 1].channel;
            out_.tracks[index].events.push_back({now, end_order, {byte(0xB0 | channel), 123, 0}});
        }
    }

    const Score& score_;
    Compiled& out_;
    std::string& error_;
    std::map<std::string, std::size_t> track_index_;  // a track's place in out_.tracks
    // Indexes into out_.tracks of tracks some section line played.
    std::set<std::size_t> used_tracks_;
};

}  // namespace

// Arranging runs only after a clean parse; if it fails, out may already hold some events and error
// names the fault.
bool compile_score(const std::string& text, Compiled& out, std::string& error) {
    Score score;
    Parser parser(error);
    if (!parser.parse(text, score)) {
        return false;
    }
    return Arranger(score, out, error).arrange();
}

}  // namespace midi
