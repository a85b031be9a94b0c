// Pausing the toolkit's game clock: every timer and player stands still and goes on with the
// time it had left; nothing takes input meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"

namespace {

struct PausingAudio final : ui::AudioDevice {
    ui::OpenResult open(const std::string&, const std::string&) override {
        return {true, "", 1000};
    }
    void play(const std::string&) override {}
    void rewind(const std::string&) override {}
    void stop(const std::string&) override {}
    void set_paused(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    std::vector<std::string> calls;
};

struct Clocked {
    ui::VirtualClock clock;
    PausingAudio audio;
    ui::Random random{1};
    ui::Application app{clock, audio, random};
    ui::Form form{app, "F"};
    std::vector<std::string> events;

    Clocked() { app.add_form(form); }

    void wait_until(std::int64_t t) { app.advance(clock, t); }
    void note(const std::string& what) {
        events.push_back(what + "@" + std::to_string(clock.now()));
    }
};

TEST(Pause, TimersGoOnWithTheTimeTheyHadLeft) {
    Clocked k;
    ui::Timer& t = k.form.add_timer("T", 1000);
    t.on_timer = [&] { k.note("T"); };
    t.set_enabled(true);
    k.wait_until(400);
    EXPECT_TRUE(k.app.pause());
    EXPECT_FALSE(k.app.pause());  // already paused
    k.wait_until(5000);           // the wall clock moves on, the game's does not
    EXPECT_EQ(k.app.clock().now(), 400);
    EXPECT_TRUE(k.events.empty());
    EXPECT_EQ(k.app.wait_ms(), -1);
    EXPECT_TRUE(k.app.resume());
    EXPECT_EQ(k.app.wait_ms(), 600);
    k.wait_until(7000);
    // 600 ms were left at the pause; then every full interval after.
    EXPECT_EQ(k.events, (std::vector<std::string>{"T@5600", "T@6600"}));
    EXPECT_EQ(k.audio.calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST(Pause, AHandlerThatPausesHoldsBackWhatIsDueAfterIt) {
    Clocked k;
    ui::Timer& a = k.form.add_timer("A", 100);
    ui::Timer& b = k.form.add_timer("B", 100);
    a.on_timer = [&] {
        k.note("A");
        k.app.pause();
    };
    b.on_timer = [&] { k.note("B"); };
    a.set_enabled(true);
    b.set_enabled(true);
    k.wait_until(1000);
    EXPECT_EQ(k.events, (std::vector<std::string>{"A@100"}));
    k.app.resume();
    k.wait_until(1000);
    // B was due at the same moment of game time, so it comes at once after the resume.
    EXPECT_EQ(k.events, (std::vector<std::string>{"A@100", "B@1000"}));
}

TEST(Pause, APlayersEndReportMovesByThePausedTime) {
    Clocked k;
    ui::MediaPlayer p(k.app, "M", "tune.mid");
    p.on_notify = [&] { k.note("report"); };
    p.open();
    p.set_notify(true);
    p.play();  // 1000 ms long
    k.wait_until(300);
    k.app.pause();
    k.wait_until(2300);
    k.app.resume();
    k.wait_until(3000);
    EXPECT_EQ(k.events, (std::vector<std::string>{"report@3000"}));
}

TEST(Pause, NoInputReachesTheFormsWhilePaused) {
    Clocked k;
    auto& b = k.form.add<ui::Button>("B", nullptr, 0, 0, 50, 20);
    int clicks = 0;
    b.on_click = [&] { ++clicks; };
    k.form.set_client_width(100);
    k.form.set_client_height(100);
    k.form.show();
    k.form.set_focus(&b);
    k.app.pause();
    EXPECT_FALSE(k.app.click(b, ui::MouseButton::left));
    k.app.click_at(k.form, 5, 5, ui::MouseButton::left);
    k.app.key(ui::Key::space);
    EXPECT_EQ(clicks, 0);
    k.app.resume();
    k.app.key(ui::Key::space);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
