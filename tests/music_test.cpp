// The music's loop through the mixer's real music hook, fed tunes made of known samples; and the
// render of a small tune through FluidSynth.
#include "platform/music.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int freq = 44100;
constexpr int channels = 2;
constexpr int buffer = 1024;  // the mixer's buffer, in frames
constexpr std::int64_t ms = freq / 1000;

// A fully rendered tune whose frame i holds sample(i) on both channels.
template <typename F>
std::shared_ptr<platform::Tune> make_tune(std::int64_t loop, std::int64_t tail, F sample) {
    auto t = std::make_shared<platform::Tune>(channels, loop, tail);
    for (std::int64_t i = 0; i < t->total_frames; ++i) {
        t->samples[i * channels] = t->samples[i * channels + 1] = sample(i);
    }
    t->written = t->total_frames;
    return t;
}

// A click at the first frame, silence after it. An odd length, so the end never falls on a
// buffer's edge.
std::shared_ptr<platform::Tune> click_tune(std::int64_t loop) {
    return make_tune(loop, 0, [](std::int64_t i) -> std::int16_t { return i == 0 ? 20000 : 0; });
}

// Runs the hook buffer by buffer, as the mixer does, keeping the left channel.
class Mixer {
public:
    explicit Mixer(platform::MusicLoop& loop) : loop_(loop) {}
    std::int64_t frames() const { return static_cast<std::int64_t>(out_.size()); }
    const std::vector<std::int16_t>& out() const { return out_; }
    void run(std::int64_t frames) {
        for (std::int64_t done = 0; done < frames; done += buffer) {
            std::vector<std::int16_t> b(buffer * channels, 0);  // silent on entry
            platform::MusicLoop::hook(&loop_, reinterpret_cast<std::uint8_t*>(b.data()),
                                      static_cast<int>(b.size() * sizeof(std::int16_t)));
            for (int i = 0; i < buffer; ++i) out_.push_back(b[i * channels]);
        }
    }
    // Runs up to the first buffer's edge at or after frame `at`.
    void run_to(std::int64_t at) {
        if (at > frames()) run(at - frames());
    }

private:
    platform::MusicLoop& loop_;
    std::vector<std::int16_t> out_;
};

std::vector<std::int64_t> clicks(const std::vector<std::int16_t>& out) {
    std::vector<std::int64_t> at;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != 0) at.push_back(static_cast<std::int64_t>(i));
    }
    return at;
}

// The game's loop: the end report's Stop, then Rewind + Play, `offset` frames from the moment
// the mixer reaches the end (before it when negative), five passes.
TEST(MusicLoop, RestartFromTheEndReportIsSampleExactWhateverItsTiming) {
    const std::int64_t loop_frames = 2 * freq + 77;
    for (const std::int64_t offset : {-95 * ms, -30 * ms, std::int64_t{-1}, std::int64_t{0},
                                      std::int64_t{1}, 23 * ms, 200 * ms, 450 * ms}) {
        SCOPED_TRACE("restart " + std::to_string(offset) + " frames from the end");
        platform::MusicLoop loop(freq, channels);
        Mixer mixer(loop);
        const auto tune = click_tune(loop_frames);
        loop.set_loop(true);
        loop.play(tune);
        for (int pass = 1; pass < 5; ++pass) {
            mixer.run_to(pass * loop_frames + offset);
            loop.finish();  // the player's Stop at the end of the file
            loop.play(tune);
        }
        mixer.run_to(5 * loop_frames);
        // Every pass, and whatever the loop has begun by itself since the last restart.
        std::vector<std::int64_t> expected;
        for (std::int64_t at = 0; at < mixer.frames(); at += loop_frames) expected.push_back(at);
        ASSERT_GE(expected.size(), 5u);
        EXPECT_EQ(clicks(mixer.out()), expected);
    }
}

// A restart long before the mixer's end, or long after it, is a new play from the first frame,
// as every play was before.
TEST(MusicLoop, RestartFarFromTheEndStartsOver) {
    const std::int64_t loop_frames = 2 * freq + 77;
    for (const std::int64_t offset : {-300 * ms, 700 * ms}) {
        SCOPED_TRACE(offset);
        platform::MusicLoop loop(freq, channels);
        Mixer mixer(loop);
        const auto tune = click_tune(loop_frames);
        loop.set_loop(true);
        loop.play(tune);
        mixer.run_to(loop_frames + offset);
        const std::int64_t restart = mixer.frames();
        loop.finish();
        loop.play(tune);
        mixer.run(buffer);
        const std::vector<std::int16_t>& out = mixer.out();
        EXPECT_EQ(out[restart], 20000);
        // A late restart comes after the loop went silent for want of one.
        if (offset > 0) {
            EXPECT_EQ(clicks(out).size(), 3u);
        }
    }
}

TEST(MusicLoop, StopOrNotifyOffWhileTheLoopWaitsForItsRestartLeavesSilence) {
    const std::int64_t loop_frames = freq + 77;
    const std::int64_t tail = freq / 2;
    // A tune that never stops sounding, and a tail that would ring on over the next pass.
    const auto tune = make_tune(loop_frames, tail, [](std::int64_t) -> std::int16_t { return 5; });
    for (const std::int64_t offset : {-50 * ms, 50 * ms}) {
        for (const bool by_stop : {true, false}) {
            SCOPED_TRACE(std::to_string(offset) + (by_stop ? " stop" : " notify off"));
            platform::MusicLoop loop(freq, channels);
            Mixer mixer(loop);
            loop.set_loop(true);
            loop.play(tune);
            mixer.run_to(loop_frames + offset);
            loop.finish();
            mixer.run(buffer);
            if (by_stop) {
                loop.stop();
            } else {
                loop.set_loop(false);
            }
            const std::int64_t silent_from = mixer.frames();
            mixer.run(freq);
            for (std::int64_t i = silent_from; i < mixer.frames(); ++i) {
                ASSERT_EQ(mixer.out()[i], 0) << "frame " << i;
            }
            EXPECT_EQ(loop.current(), nullptr);
        }
    }
}

// The report came but the game did not restart the music: half a second into the next pass it
// falls silent.
TEST(MusicLoop, LoopWithoutItsRestartFallsSilent) {
    const std::int64_t loop_frames = freq + 77;
    const auto tune = make_tune(loop_frames, 0, [](std::int64_t) -> std::int16_t { return 5; });
    platform::MusicLoop loop(freq, channels);
    Mixer mixer(loop);
    loop.set_loop(true);
    loop.play(tune);
    mixer.run_to(loop_frames - 10 * ms);
    loop.finish();
    mixer.run(2 * freq);
    const std::vector<std::int16_t>& out = mixer.out();
    EXPECT_EQ(out[loop_frames + 400 * ms], 5);
    EXPECT_EQ(out[loop_frames + 600 * ms], 0);
    EXPECT_EQ(out.back(), 0);
}

// Without Notify the tune plays its tail and then is silent; with it, the tail sounds over the
// start of the next pass.
TEST(MusicLoop, TailRingsOnAtTheEndAndUnderTheNextPass) {
    const std::int64_t loop_frames = freq / 2 + 77, tail = freq / 4;
    const auto tune = make_tune(loop_frames, tail, [&](std::int64_t i) -> std::int16_t {
        return i < loop_frames ? 100 : 7;
    });
    for (const bool notify : {false, true}) {
        SCOPED_TRACE(notify);
        platform::MusicLoop loop(freq, channels);
        Mixer mixer(loop);
        loop.set_loop(notify);
        loop.play(tune);
        mixer.run_to(loop_frames + tail + buffer);
        const std::vector<std::int16_t>& out = mixer.out();
        EXPECT_EQ(out[loop_frames - 1], 100);
        EXPECT_EQ(out[loop_frames], notify ? 107 : 7);
        EXPECT_EQ(out[loop_frames + tail - 1], notify ? 107 : 7);
        EXPECT_EQ(out[loop_frames + tail], notify ? 100 : 0);
    }
}

// Frame i of the tune holds i: the output tells where the music is.
std::shared_ptr<platform::Tune> ramp_tune() {
    return make_tune(20000, 0, [](std::int64_t i) { return static_cast<std::int16_t>(i); });
}

TEST(MusicLoop, GainMuteAndPauseActInTheHook) {
    const auto tune = ramp_tune();
    platform::MusicLoop loop(freq, channels);
    Mixer mixer(loop);
    loop.play(tune);
    loop.set_gain(0.5f);
    mixer.run(buffer);
    EXPECT_EQ(mixer.out()[1000], 500);

    // Muted, the music goes on underneath.
    loop.set_gain(1.0f);
    loop.set_muted(true);
    mixer.run(buffer);
    EXPECT_EQ(mixer.out()[buffer + 10], 0);
    loop.set_muted(false);
    mixer.run(buffer);
    EXPECT_EQ(mixer.out()[2 * buffer], 2 * buffer);

    // Paused, it holds its place.
    loop.set_paused(true);
    mixer.run(buffer);
    EXPECT_EQ(mixer.out()[3 * buffer + 10], 0);
    loop.set_paused(false);
    mixer.run(buffer);
    EXPECT_EQ(mixer.out()[4 * buffer], 3 * buffer);
}

TEST(MusicLoop, VolumeSettingToGain) {
    EXPECT_EQ(platform::MusicLoop::volume_gain(0), 0.0f);
    EXPECT_EQ(platform::MusicLoop::volume_gain(100), 1.0f);
    EXPECT_FLOAT_EQ(platform::MusicLoop::volume_gain(50), 0.25f);
    EXPECT_EQ(platform::MusicLoop::volume_gain(150), 1.0f);
}

// What the render has not written yet is waited for, not skipped.
TEST(MusicLoop, WaitsForTheRender) {
    const auto tune = ramp_tune();
    tune->written = 1500;
    platform::MusicLoop loop(freq, channels);
    Mixer mixer(loop);
    loop.play(tune);
    mixer.run(2 * buffer);
    EXPECT_EQ(mixer.out()[1499], 1499);
    EXPECT_EQ(mixer.out()[1500], 0);
    tune->written = tune->total_frames;
    mixer.run(buffer);
    EXPECT_EQ(mixer.out()[2 * buffer], 1500);
}

constexpr const char* soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// One note on channel 1 at the start, released at 250 ms, the last event at 500 ms.
std::vector<std::uint8_t> one_note() {
    return {'M',  'T',  'h',  'd', 0, 0, 0, 6,  0,    0,    0,
            1,    0,    96,                                     // format 0, 96 ticks a quarter
            'M',  'T',  'r',  'k', 0, 0, 0, 19, 0x00, 0xC0, 0,  // piano
            0x00, 0x90, 60,   100,                              // note on
            0x30, 0x80, 60,   0,    // note off at tick 48: 250 ms at 120 BPM
            0x30, 0xB0, 7,    100,  // a controller at tick 96: 500 ms
            0x00, 0xFF, 0x2F, 0x00};
}

TEST(MusicRender, RendersTheTuneAndItsTail) {
    if (!std::filesystem::exists(soundfont)) GTEST_SKIP() << "no " << soundfont;
    std::shared_ptr<platform::Tune> tune;
    const platform::MusicError e =
        platform::Music::render(soundfont, freq, channels, one_note(), 500, tune);
    ASSERT_EQ(e.kind, platform::MusicError::none) << e.why;
    ASSERT_TRUE(tune);
    EXPECT_EQ(tune->loop_frames, freq / 2);
    EXPECT_EQ(tune->written.load(), tune->total_frames);
    auto loudest = [&](std::int64_t from, std::int64_t to) {
        int peak = 0;
        for (std::int64_t i = from * channels; i < to * channels; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(tune->samples[i])));
        }
        return peak;
    };
    EXPECT_GT(loudest(0, 50 * ms), 1000);  // the note
    // The tail fades out to nothing at its end.
    EXPECT_LT(loudest(tune->total_frames - ms, tune->total_frames), 40);
}

TEST(MusicRender, SoundFontThatCannotLoadIsNamed) {
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "brellon-junk.sf2";
    std::ofstream(junk) << "not a SoundFont";
    for (const std::string& path : {std::string("/nonexistent/none.sf2"), junk.string()}) {
        SCOPED_TRACE(path);
        std::shared_ptr<platform::Tune> tune;
        const platform::MusicError e =
            platform::Music::render(path, freq, channels, one_note(), 500, tune);
        EXPECT_EQ(e.kind, platform::MusicError::soundfont);
        EXPECT_EQ(e.why.rfind("cannot load the SoundFont " + path, 0), 0u) << e.why;
        EXPECT_FALSE(tune);
    }
    std::filesystem::remove(junk);
}

}  // namespace
