#pragma once

#include <optional>
#include <string>
#include <vector>

namespace drive {

// What get, set, pixel, click and the other commands name: "Form1.Lbl_tgt_1.caption",
// "Form1.hp[1]", "Form1.chr_col[0][2]", "Form1.Iml_ring[0]". A form, a dot, then the rest: a name
// with its indexes, or an object and, after a second dot, one of its properties.
struct Path {
    std::string form;  // before the first dot
    std::string rest;  // everything after it
    // The rest up to a second dot, and what follows that dot when there is one.
    std::string object;
    std::optional<std::string> property;
    // The rest read as name[i][j]...: the name before the first '[' and each index after it.
    // Without a '[' the name is the whole rest, dots included, and there are no indexes.
    std::string name;
    std::vector<int> indexes;
    bool indexed = false;  // the rest reads as a name and well-formed indexes
};

// Nothing when the text has no dot.
std::optional<Path> parse_path(const std::string& text);

}  // namespace drive
