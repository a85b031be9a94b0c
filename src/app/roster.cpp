#include "app/roster.h"

#include <stdexcept>

namespace app {

const std::vector<std::string>& roster_text() {
    static constexpr const char* values[6] = {
        "02,04,07,02,05,10,02", "09,06,05,07,06,06,06", "06,05,06,03,10,04,07",
        "03,07,09,06,02,03,04", "05,08,05,04,04,07,10", "07,10,09,06,07,06,08",
    };
    // The static is built on the first call only, and every later call returns the same 13 lines.
    static const std::vector<std::string> text = [] {
        std::vector<std::string> t = {"//ldt,hp,nap,lap,spd,gad,agl"};
        for (int k = 0; k < 6; ++k) {
            t.emplace_back(kRosterNames[k]);
            t.emplace_back(values[k]);
        }
        return t;
    }();
    return text;
}

int str_to_int(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Empty text, or a lone sign, has no digits and is refused.
    if (i == text.size()) throw std::runtime_error("'" + text + "' is not a valid integer value");
    long long v = 0;
    for (; i < text.size(); ++i) {
        // Refusing to go on once v passes a thousand million keeps the accumulation well inside
        // long long.
        if (text[i] < '0' || text[i] > '9' || v > 1'000'000'000) {
            throw std::runtime_error("'" + text + "' is not a valid integer value");
        }
        v = v * 10 + (text[i] - '0');
    }
    return static_cast<int>(negative ? -v : v);
}

RosterRecord read_roster_record(const std::vector<std::string>& text, int k) {
    const auto line = [&](std::size_t n) -> const std::string& {
        if (n >= text.size())
            throw std::out_of_range("list index out of bounds (" + std::to_string(n) + ")");
        return text[n];
    };
    RosterRecord r;
    r.name = line(static_cast<std::size_t>(2 * k + 1));
    const std::string& values = line(static_cast<std::size_t>(2 * k + 2));
    int* fields[] = {&r.ldt, &r.hp, &r.nap, &r.lap, &r.spd, &r.gad, &r.agl};
    // Field j starts at 3*j, after j commas, so j=6 reads characters 18 and 19. A values line that
    // is too short gives an empty field, and str_to_int throws on it.
    for (std::size_t j = 0; j < 7; ++j) {
        // Every field is two characters wide: "10" reads as ten.
        const std::size_t at = 3 * j;
        *fields[j] = str_to_int(at < values.size() ? values.substr(at, 2) : std::string());
    }
    return r;
}

const char* type_label(int ldt) {
    return ldt < 6 ? "IN FIGHTER" : "OUT BOXER";
}

}  // namespace app
