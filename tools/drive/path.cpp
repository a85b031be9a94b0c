/*
 * Parses FORM.REST command paths into a Path: the first dot splits off the form; the rest is split
 * again at its own first dot into object and property, and is also read as a name followed by
 * bracketed integer indexes.
 */
#include "path.h"

#include <charconv>

namespace drive {

namespace {

bool to_index(const std::string& s, int& out) {
    long long v = 0;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, v);
    out = static_cast<int>(v);
    return r.ec == std::errc() && r.ptr == end;
}

// "name[1][2]" into "name" and its indexes.
bool split_indexes(const std::string& s, std::string& name, std::vector<int>& idx) {
    const auto open = s.find('[');
    name = s.substr(0, open);
    idx.clear();
    std::size_t p = open;
    // Each part after the name must be [N] right after the previous ']': "hp[1]x" and "hp[]" fail,
    // and with no '[' the loop is skipped.
    while (p != std::string::npos && p < s.size()) {
        if (s[p] != '[') return false;
        const auto close = s.find(']', p);
        if (close == std::string::npos) return false;
        int v = 0;
        if (!to_index(s.substr(p + 1, close - p - 1), v)) return false;
        idx.push_back(v);
        p = close + 1;
    }
    return !name.empty();
}

}  // namespace

std::optional<Path> parse_path(const std::string& text) {
    const auto dot = text.find('.');
    if (dot == std::string::npos) return std::nullopt;
    Path p;
    p.form = text.substr(0, dot);
    p.rest = text.substr(dot + 1);
    const auto dot2 = p.rest.find('.');
    p.object = p.rest.substr(0, dot2);
    if (dot2 != std::string::npos) p.property = p.rest.substr(dot2 + 1);
    // For "Form1.Tmr.enabled" the object is "Tmr", the property "enabled" and the name
    // "Tmr.enabled"; indexed is true for any nonempty name whose brackets parse, with or without
    // indexes.
    p.indexed = split_indexes(p.rest, p.name, p.indexes);
    return p;
}

}  // namespace drive
