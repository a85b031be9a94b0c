// The settings table and settings.toml: read back what was written, never lose the player's file.
#include "app/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/settings_file.h"
#include "fixture.h"

namespace {

namespace fs = std::filesystem;

// check_setting gives a false result for a value it accepts, so every row's fallback must pass its
// own row. insert's second is false on a repeated name, which flags duplicates.
TEST(SettingsTable, EveryDefaultIsValidForItsRowAndNamesAreUnique) {
    std::set<std::string_view> names;
    for (const auto& row : app::setting_rows()) {
        EXPECT_FALSE(app::check_setting(row, row.fallback)) << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    }
}

TEST(SettingsTable, RefusesValuesOutsideTheirRow) {
    app::Settings s;
    struct Case {
        const char* name;
        app::SettingValue value;
        bool taken;
    };
    // The cases run in order on one Settings. 0 and 100 bound music_volume; 101, -1 and a string
    // are refused; muted takes a bool but not an integer; an unknown name is refused.
    const Case cases[] = {
        {"music_volume", std::int64_t{0}, true},
        {"music_volume", std::int64_t{100}, true},
        {"music_volume", std::int64_t{101}, false},
        {"music_volume", std::int64_t{-1}, false},
        {"music_volume", std::string("loud"), false},
        {"muted", true, true},
        {"muted", std::int64_t{1}, false},
        {"no_such_setting", true, false},
    };
    for (const Case& c : cases) {
        // set returns an empty optional when it takes the value, so "taken" means nothing came
        // back. setting_text renders the value for the failure message.
        EXPECT_EQ(!s.set(c.name, c.value).has_value(), c.taken)
            << c.name << " = " << app::setting_text(c.value);
    }
    // 100 was the last value taken, since 101, -1 and "loud" came after it and were all refused.
    EXPECT_EQ(s.integer("music_volume"), 100);  // the last value taken
    EXPECT_TRUE(s.flag("muted"));
}

// An unknown top-level key and a whole unknown table are written first. load must accept them, and
// save must write them out again beside the changed values.
TEST(SettingsFile, WhatIsWrittenIsReadBackAndUnknownKeysStay) {
    test::SettingsFolder f;
    f.write("future_option = \"kept\"\n[later]\nthing = 3\n");
    app::Settings s;
    app::SettingsFile file(f.dir);
    // load and save report problems as text, and an empty string means nothing went wrong.
    EXPECT_EQ(file.load(s), "");
    ASSERT_FALSE(s.set("music_volume", std::int64_t{30}));
    ASSERT_FALSE(s.set("muted", true));
    EXPECT_EQ(file.save(s), "");

    app::Settings back;
    app::SettingsFile again(f.dir);
    EXPECT_EQ(again.load(back), "");
    EXPECT_EQ(back.integer("music_volume"), 30);
    EXPECT_TRUE(back.flag("muted"));
    // effects_volume was never set, so it reads back as 100 after the round trip.
    EXPECT_EQ(back.integer("effects_volume"), 100);
    const std::string text = f.read(f.file());
    // Strings are written back in single quotes, so the search is for the rewritten form rather
    // than the double-quoted one read in.
    EXPECT_NE(text.find("future_option = 'kept'"), std::string::npos) << text;
    EXPECT_NE(text.find("thing = 3"), std::string::npos) << text;
    // Only the file itself is left: the temporary one was renamed into place.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator{}), 1);
}

// Neither folder level exists. Loading the missing file gives no complaint, and save must create
// both levels.
TEST(SettingsFile, AMissingFolderIsMadeOnTheFirstSave) {
    test::SettingsFolder f;
    app::Settings s;
    app::SettingsFile file(f.dir / "deeper" / "brellon");
    EXPECT_EQ(file.load(s), "");
    EXPECT_EQ(file.save(s), "");
    EXPECT_TRUE(fs::exists(f.dir / "deeper" / "brellon" / "settings.toml"));
}

TEST(SettingsFile, ABrokenFileIsKeptAsBadAndTheDefaultsAreUsed) {
    struct Case {
        const char* what;
        const char* text;
        int music;   // the volume the game goes on with
        bool stays;  // whether a settings.toml remains (rewritten with what could be read)
    };
    // Unparseable text leaves no settings.toml behind. A file that parses but holds a refused
    // value is rewritten with what was accepted, so it stays. In every case music_volume falls
    // back to 100.
    const Case cases[] = {
        {"not TOML", "music_volume = = 3\n", 100, false},
        {"out of range", "music_volume = 150\neffects_volume = 40\n", 100, true},
        {"wrong type", "music_volume = \"loud\"\n", 100, true},
    };
    for (const Case& c : cases) {
        test::SettingsFolder f;
        f.write("old = 1\n");
        // A stale .bad file already exists, so each case also shows it is replaced by the new
        // broken text rather than kept.
        std::ofstream(f.dir / "settings.toml.bad") << "an earlier bad file\n";
        f.write(c.text);
        app::Settings s;
        app::SettingsFile file(f.dir);
        const std::string said = file.load(s);
        // The message names the .bad file, which holds the player's text unchanged.
        EXPECT_NE(said.find("settings.toml.bad"), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(s.integer("music_volume"), c.music) << c.what;
        EXPECT_EQ(f.read(f.dir / "settings.toml.bad"), c.text) << c.what;
        EXPECT_EQ(fs::exists(f.file()), c.stays) << c.what;
    }
    // What could be read is kept beside the refused value.
    test::SettingsFolder f;
    // The out-of-range case again: effects_volume = 40 is valid and is taken although music_volume
    // is refused.
    f.write("music_volume = 150\neffects_volume = 40\n");
    app::Settings s;
    app::SettingsFile file(f.dir);
    file.load(s);
    EXPECT_EQ(s.integer("effects_volume"), 40);
    app::Settings back;
    app::SettingsFile again(f.dir);
    // The rewritten file loads with no complaint. The refused music_volume is no longer in it, so
    // it reads 100, while 40 survived.
    EXPECT_EQ(again.load(back), "");
    EXPECT_EQ(back.integer("effects_volume"), 40);
    EXPECT_EQ(back.integer("music_volume"), 100);
}

TEST(SettingsFile, AFolderInPlaceOfTheFileIsSaidAndNothingIsLost) {
    test::SettingsFolder f;
    // A folder sits where the file should be. Load reports it and moves it aside as
    // settings.toml.bad.
    fs::create_directory(f.file());
    app::Settings s;
    app::SettingsFile file(f.dir);
    const std::string said = file.load(s);
    EXPECT_NE(said.find("is a folder"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_directory(f.dir / "settings.toml.bad"));
}

TEST(SettingsFile, AFailedSaveIsSaidAndLeavesNoTemporaryFile) {
    test::SettingsFolder f;
    // A non-empty folder at the file's path makes the save fail. Afterwards the directory holds
    // only that folder, so no temporary file is left.
    fs::create_directories(f.file() / "in-the-way");
    app::Settings s;
    app::SettingsFile file(f.dir);
    EXPECT_NE(file.save(s), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator{}), 1);
}

TEST(SettingsFile, AFailedSaveLeavesTheOldFileWhole) {
    // Root ignores permission bits, so the save would succeed and the test would prove nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    test::SettingsFolder f;
    f.write("music_volume = 20\n");
    app::Settings s;
    app::SettingsFile file(f.dir);
    ASSERT_EQ(file.load(s), "");
    // Read and execute only: the folder can be listed but nothing can be created in it, so the
    // save cannot write its temporary file.
    fs::permissions(f.dir, fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_FALSE(s.set("music_volume", std::int64_t{90}));
    EXPECT_NE(file.save(s), "");
    fs::permissions(f.dir, fs::perms::owner_all);
    // Permissions are restored before reading, and the file still holds 20, not the 90 that failed
    // to save.
    EXPECT_EQ(f.read(f.file()), "music_volume = 20\n");
}

}  // namespace
