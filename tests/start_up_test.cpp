// How the whole program starts and ends: its font checked first, a fatal error a failed exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/font.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// The SDL test run: no window, no sound, and no X display a message box could block on.
void headless() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

TEST(ProgramStart, AFontThatCannotBeOpenedIsAProblemNamingTheFile) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("brellon_font_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string empty = (dir / "empty.ttf").string();
    const std::string garbage = (dir / "garbage.ttf").string();
    std::ofstream(empty).flush();
    std::ofstream(garbage) << "this is not a font\n";
    for (const std::string& file : {empty, garbage}) {
        const std::string why = platform::FontSet(file).problem();
        EXPECT_EQ(why.rfind("the font " + file + " cannot be used: ", 0), 0u) << why;
        EXPECT_GT(why.size(), ("the font " + file + " cannot be used: ").size()) << "no reason";
    }
    EXPECT_EQ(platform::FontSet().problem(), "");  // the installed one
    fs::remove_all(dir);
}

TEST(ProgramStart, AnErrorEscapingTheGameEndsTheRunWithAFailedStatus) {
    headless();
    platform::RunOptions options;
    options.started = [](ui::Application&, app::Game&) { throw std::runtime_error("thrown"); };
    ::testing::internal::CaptureStderr();
    const int status = platform::run_game(options);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("brellon: thrown"), std::string::npos) << said;
}

}  // namespace
