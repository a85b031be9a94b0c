#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

// As fluidsynth.h names them; only music.cpp needs the whole header.
typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace platform {

// A tune as 16-bit PCM at the mixer's rate, its channels interleaved: the tune itself, up to the
// moment of its last event, then the tail its last notes and the reverb ring on with. A loop
// plays that tail over the start of the next pass. The samples are written from the front while
// the mixer plays what has been written.
struct Tune {
    Tune(int channels, std::int64_t loop_frames, std::int64_t tail_frames);
    const int channels;
    const std::int64_t loop_frames;   // where a loop goes back to the first frame
    const std::int64_t total_frames;  // the tune and its tail
    std::unique_ptr<std::int16_t[]> samples;
    std::atomic<std::int64_t> written{0};  // frames ready to play, only ever growing
};

// Plays a Tune into the mixer's music hook and loops it sample-exact. Every method but hook()
// runs on the UI thread; hook() runs on the audio thread and only reads the samples.
//
// The game loops its music by restarting it from the end report: the report's timer starts at
// the Play, while the mixer takes a Play up to one buffer later, so the Stop that ends the file
// and the restart after it come from a few milliseconds before the mixer's end to some after it.
// So a loop goes on from the first frame by itself when it reaches the end, and the restart the
// report brings is taken as that one when it comes in the last 100 ms before the end or up to
// half a second after it.
class MusicLoop {
public:
    // Output frames of `channels` 16-bit samples at freq.
    MusicLoop(int freq, int channels);

    // The tune from its first frame, in place of whatever was playing; or, after finish() on the
    // same tune near its end or just past it, nothing: the loop has gone on already.
    void play(std::shared_ptr<const Tune> tune);
    // Silence at once, the tail too.
    void stop();
    // The player has reached the end of the file and a restart may follow: the music goes on.
    // Without a restart half a second after the end, it falls silent.
    void finish();
    // Whether the music goes on from its first frame when it reaches the end (Notify is on); when
    // it does not, the tail rings on and then there is silence.
    void set_loop(bool on);

    // The music's gain, from 0 to 1, the level the tunes were made at. Takes effect at the next
    // buffer.
    void set_gain(float gain);
    // Silence with the music going on underneath, so unmuting lands where the music has got to.
    void set_muted(bool muted);
    // Silence with the music held where it is; resuming goes on from that frame.
    void set_paused(bool paused);
    // The volume setting, 0 to 100, as a gain: squared, so equal steps sound about equal.
    static float volume_gain(int volume);

    // The tune the hook plays, or null.
    std::shared_ptr<const Tune> current() const;

    // SDL2_mixer's music hook: stream holds len bytes of output, silent on entry.
    static void hook(void* self, std::uint8_t* stream, int len);

private:
    void mix(std::int16_t* out, std::int64_t frames);
    bool absorbs() const;

    const int channels_;
    const std::int64_t window_before_;  // a restart this close before the end is the loop's
    const std::int64_t window_after_;   // and this far after it
    mutable std::mutex mutex_;
    std::shared_ptr<const Tune> tune_;
    bool playing_ = false;
    bool loop_ = false;
    bool finishing_ = false;        // finish() came and no play() since
    std::int64_t pos_ = 0;          // the next frame of the tune
    std::int64_t tail_ = -1;        // the next frame of the last pass's tail, or -1
    std::int64_t since_wrap_ = -1;  // frames played since the last wrap, -1 before one
    float gain_ = 1.0f;
    bool muted_ = false;
    bool paused_ = false;
};

// What went wrong with the music: the SoundFont (the music stays silent for the run) or this
// tune alone.
struct MusicError {
    enum Kind { none, soundfont, tune } kind = none;
    std::string why;
};

// The game's music: each tune rendered once by FluidSynth, at the mixer's rate with its reverb
// and chorus, on a thread of its own as it is opened, faster than it plays, then looped from
// memory through MusicLoop. One rendered tune is kept, the last one opened.
class Music {
public:
    Music(int freq, int channels, std::string soundfont);
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // Starts rendering the tune, length_ms long to its last event, unless it is the tune kept
    // already. Returns at once.
    void open(std::span<const std::uint8_t> midi, std::int64_t length_ms);
    // The tune from its first frame (rendered first, if another has been opened since), or the
    // loop's own restart (MusicLoop::play). Waits until its render has begun: tens of ms after
    // an open, nothing a couple of seconds after.
    MusicError play(std::span<const std::uint8_t> midi, std::int64_t length_ms);
    MusicLoop& loop() { return loop_; }

    // Renders a whole tune in the calling thread; for tests and the benchmarks.
    static MusicError render(const std::string& soundfont, int freq, int channels,
                             std::span<const std::uint8_t> midi, std::int64_t length_ms,
                             std::shared_ptr<Tune>& out);

private:
    struct Job;
    void drop_job();

    const int freq_;
    const int channels_;
    const std::string soundfont_;
    MusicLoop loop_;
    std::unique_ptr<Job> job_;
    bool hooked_ = false;
};

// The music as it was made before: one FluidSynth synthesiser for the run, synthesised live in
// the hook at half the mixer's rate. Kept as the baseline `make bench` measures against; the game
// takes it only with BRELLON_LIVE_MUSIC=1 in the environment.
class MusicSynth {
public:
    // The mixer's output: 16-bit samples at freq, channels interleaved. Nothing is made yet.
    MusicSynth(int freq, int channels);
    ~MusicSynth();
    MusicSynth(const MusicSynth&) = delete;
    MusicSynth& operator=(const MusicSynth&) = delete;

    // Makes the synthesiser, loads the SoundFont and starts mixing, on a thread of its own:
    // that takes tens of milliseconds the UI thread need not wait. Call it once.
    void load(const std::string& soundfont);
    // Waits for the load to finish. The empty string, or why the music cannot sound.
    const std::string& ready();
    // Once ready: the tune from its first event, in place of whatever was playing. Returns the
    // empty string, or why it cannot play.
    std::string start(std::span<const std::uint8_t> midi);
    // Silence at once: no note rings on.
    void stop();
    // Paused, the tune holds where it is and nothing sounds; it goes on from there.
    void set_paused(bool paused);
    // Loudness 0-100 of the music; 0 is silent, but the tune plays on unheard.
    void set_volume(int volume);

private:
    struct Pinned {
        int bank, program;
        bool operator==(const Pinned&) const = default;
    };

    std::string make(const std::string& soundfont);
    static void mix(void* self, std::uint8_t* stream, int len);
    void render(std::int16_t* out, int frames);
    void drop_player();
    void pin_presets();

    const int freq_;
    const int channels_;
    std::thread loader_;
    std::string error_;  // written by the loader, read once it has been joined
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    int sfont_ = -1;
    std::vector<Pinned> pinned_;
    bool hooked_ = false;
    // The audio thread renders while the UI thread starts and stops: this guards the
    // synthesiser, the player and the buffer.
    std::mutex mutex_;
    fluid_player_t* player_ = nullptr;
    std::vector<float> buffer_;  // interleaved left and right
    float carried_[2] = {};      // an odd frame the last call had no room for
    bool carry_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
};

}  // namespace platform
