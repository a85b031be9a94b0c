// How the driver reads the paths its commands name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "path.h"

namespace {

// A missing property (nullopt) differs from an empty one: "Form1.Lbl." gives "". indexed is true
// also when there are no brackets at all, and a negative index is read as a number. For rows whose
// indexed is false, the name and indexes columns are not checked.
TEST(DrivePath, SplitsFormNameIndexesAndProperty) {
    struct Case {
        const char* text;
        const char* form;
        const char* object;
        std::optional<std::string> property;
        const char* name;
        std::vector<int> indexes;
        bool indexed;
    };
    const std::vector<Case> cases = {
        {"Form1.hp", "Form1", "hp", std::nullopt, "hp", {}, true},
        {"Form1.hp[1]", "Form1", "hp[1]", std::nullopt, "hp", {1}, true},
        {"Form1.chr_col[0][2]", "Form1", "chr_col[0][2]", std::nullopt, "chr_col", {0, 2}, true},
        {"Form1.hp[-1]", "Form1", "hp[-1]", std::nullopt, "hp", {-1}, true},
        {"Form1.Lbl_tgt_1.caption", "Form1", "Lbl_tgt_1", "caption", "Lbl_tgt_1.caption", {}, true},
        {"Form1.Lbl.a.b", "Form1", "Lbl", "a.b", "Lbl.a.b", {}, true},
        {"Form1.Lbl.", "Form1", "Lbl", "", "Lbl.", {}, true},
        {"app.paused", "app", "paused", std::nullopt, "paused", {}, true},
        // Indexes that do not read as numbers in brackets, or a missing name.
        {"Form1.hp[x]", "Form1", "hp[x]", std::nullopt, "hp", {}, false},
        {"Form1.hp[0", "Form1", "hp[0", std::nullopt, "hp", {}, false},
        {"Form1.hp[0]x", "Form1", "hp[0]x", std::nullopt, "hp", {0}, false},
        {"Form1.[0]", "Form1", "[0]", std::nullopt, "", {0}, false},
        {"Form1.", "Form1", "", std::nullopt, "", {}, false},
    };
    for (const auto& c : cases) {
        const auto p = drive::parse_path(c.text);
        ASSERT_TRUE(p) << c.text;
        EXPECT_EQ(p->form, c.form) << c.text;
        EXPECT_EQ(p->object, c.object) << c.text;
        EXPECT_EQ(p->property, c.property) << c.text;
        EXPECT_EQ(p->indexed, c.indexed) << c.text;
        if (c.indexed) {
            // name runs from after the form's dot up to the first bracket, and keeps any property:
            // "Lbl_tgt_1.caption".
            EXPECT_EQ(p->name, c.name) << c.text;
            EXPECT_EQ(p->indexes, c.indexes) << c.text;
        }
    }
}

TEST(DrivePath, NeedsADot) {
    // Each lacks a dot: a bare form name, an empty text, and an object with no form.
    for (const char* text : {"Form1", "", "hp[0]"}) EXPECT_FALSE(drive::parse_path(text)) << text;
}

}  // namespace
