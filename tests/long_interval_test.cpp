// Intervals longer than 32 bits of milliseconds reach the timer whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"

namespace {

// 2^32 + 96 ms: cut to 32 bits this would be only 96, so losing the high word shows as an early
// end or tick.
constexpr std::int64_t past_32_bits = (std::int64_t{1} << 32) + 96;

// Every open succeeds and returns past_32_bits as its third field, which the player test treats as
// the file's length.
struct LongAudio final : ui::AudioDevice {
    ui::OpenResult open(const std::string&, const std::string&) override {
        return {true, "", past_32_bits};
    }
    void play(const std::string&) override {}
    void rewind(const std::string&) override {}
    void stop(const std::string&) override {}
};

// Member order matters: app is built from clock, audio and random, and form from app, so each must
// be declared before its user.
struct Kit {
    ui::VirtualClock clock;
    LongAudio audio;
    ui::Random random{1};
    ui::Application app{clock, audio, random};
    ui::Form form{app, "F"};
};

TEST(LongInterval, AMediaPlayerEndsWhenItsLongFileDoesNotAfterTheLow32Bits) {
    Kit k;
    ui::MediaPlayer& p = k.form.add_player("M", "sound/m.mid");
    std::vector<std::int64_t> reports;
    p.on_notify = [&] { reports.push_back(k.clock.now()); };
    p.open();
    p.set_notify(true);
    p.play();
    // Ten seconds in, a 96 ms length would long since have ended; a whole one has not.
    k.app.advance(k.clock, 10'000);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(p.playing());
    k.app.advance(k.clock, past_32_bits + 1000);
    // Exactly one notify, stamped at the whole length on the clock.
    EXPECT_EQ(reports, (std::vector<std::int64_t>{past_32_bits}));
}

TEST(LongInterval, TimersKeepEveryIntervalWholeAndNeverOverflowTheirDueTime) {
    // With the clock at 1000, the due time for this interval exceeds the int64 range, so a plain
    // sum would wrap below 1000 and fail the check that follows.
    constexpr std::int64_t longest = std::numeric_limits<std::int64_t>::max();
    for (const std::int64_t interval : {past_32_bits, longest}) {
        Kit k;
        k.clock.set(1000);
        ui::Timer& t = k.form.add_timer("T", 0);
        int ticks = 0;
        t.on_timer = [&] { ++ticks; };
        t.set_interval(interval);
        t.set_enabled(true);
        EXPECT_EQ(t.interval(), interval);
        EXPECT_GT(t.due_time(), 1000) << interval;
        // This runs 2^31 ms past the start, well beyond where a 96 ms interval would fire, yet no
        // tick may come.
        k.app.advance(k.clock, 1000 + (std::int64_t{1} << 31));
        EXPECT_EQ(ticks, 0) << interval;
    }
}

}  // namespace
