// The game's music: each tune rendered once by FluidSynth into memory, off the UI thread, and
// looped from there in SDL2_mixer's music hook. The live synthesiser it replaced stays below as
// the benchmarks' baseline.
#include "platform/music.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// SDL2_mixer gave FluidSynth a gain of 1.2 x volume / 128 and the music played at volume 106:
// the tunes' peaks near -3 dBFS. In the mix the music sits 6 dB under that (peaks near -9 dBFS)
// and the effects 4 dB under their files (near -5 dBFS, audio.cpp): the loudest effect on the
// loudest bar of the music stays under full scale, and the effects stand 4 dB clear of the music.
constexpr double render_gain = 1.2 * 106.0 / 128.0 * 0.5;
// Rendered ahead of time, every voice the tunes ask for can sound.
constexpr int render_polyphony = 256;
constexpr int render_interpolation = FLUID_INTERP_4THORDER;
constexpr int render_block = 4096;  // frames rendered at a time
// What rings on past the last event: the release of the last notes and the reverb. It fades out
// over its last half second.
constexpr std::int64_t tail_ms = 2000;
constexpr std::int64_t tail_fade_ms = 500;

void keep_first(int, const char* message, void* data) {
    auto& kept = *static_cast<std::string*>(data);
    if (kept.empty() && message) kept = message;
}

std::int16_t to_s16(float v) {
    return static_cast<std::int16_t>(std::lrint(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
}

// FluidSynth's own audio drivers stay unused: registering none spares new_fluid_settings from
// probing the sound system. Its warnings (a voice stolen when the polyphony runs out) would go
// onto the player's terminal.
void quiet_fluidsynth() {
    static std::once_flag once;
    std::call_once(once, [] {
        const char* no_drivers[] = {nullptr};
        fluid_audio_driver_register(no_drivers);
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

// Everything one render makes, freed in the right order however far it got.
struct Renderer {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    ~Renderer() {
        if (player) delete_fluid_player(player);
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

MusicError prepare(Renderer& r, const std::string& soundfont, int freq,
                   std::span<const std::uint8_t> midi) {
    quiet_fluidsynth();
    r.settings = new_fluid_settings();
    if (!r.settings) return {MusicError::soundfont, "FluidSynth cannot start"};
    const bool set =
        fluid_settings_setnum(r.settings, "synth.sample-rate", freq) == FLUID_OK &&
        fluid_settings_setnum(r.settings, "synth.gain", render_gain) == FLUID_OK &&
        fluid_settings_setint(r.settings, "synth.polyphony", render_polyphony) == FLUID_OK &&
        fluid_settings_setint(r.settings, "synth.reverb.active", 1) == FLUID_OK &&
        fluid_settings_setint(r.settings, "synth.chorus.active", 1) == FLUID_OK &&
        fluid_settings_setint(r.settings, "synth.dynamic-sample-loading", 1) == FLUID_OK &&
        fluid_settings_setint(r.settings, "synth.lock-memory", 0) == FLUID_OK &&
        fluid_settings_setint(r.settings, "synth.threadsafe-api", 0) == FLUID_OK &&
        // The player keeps time by the frames rendered, not by the wall clock.
        fluid_settings_setstr(r.settings, "player.timing-source", "sample") == FLUID_OK;
    if (!set) return {MusicError::soundfont, "FluidSynth refuses its settings"};
    r.synth = new_fluid_synth(r.settings);
    if (!r.synth) return {MusicError::soundfont, "FluidSynth cannot start"};

    std::string why;
    fluid_set_log_function(FLUID_ERR, keep_first, &why);
    fluid_set_log_function(FLUID_PANIC, keep_first, &why);
    const int sfont = fluid_synth_sfload(r.synth, soundfont.c_str(), 1);
    fluid_set_log_function(FLUID_ERR, fluid_default_log_function, nullptr);
    fluid_set_log_function(FLUID_PANIC, fluid_default_log_function, nullptr);
    if (sfont == FLUID_FAILED) {
        return {MusicError::soundfont,
                "cannot load the SoundFont " + soundfont + (why.empty() ? "" : ": " + why)};
    }
    fluid_synth_set_interp_method(r.synth, -1, render_interpolation);
    r.player = new_fluid_player(r.synth);
    if (!r.player) return {MusicError::tune, "FluidSynth cannot make a player"};
    if (fluid_player_add_mem(r.player, midi.data(), midi.size()) != FLUID_OK ||
        fluid_player_play(r.player) != FLUID_OK) {
        return {MusicError::tune, "FluidSynth cannot play it"};
    }
    return {};
}

// Renders the whole tune into `tune`, publishing each block as it is written; stops early when
// told to.
void render_all(Renderer& r, Tune& tune, std::int64_t fade_frames,
                const std::atomic<bool>& cancel) {
    std::vector<float> lr(2 * render_block);
    const std::int64_t fade_from = tune.total_frames - fade_frames;
    std::int64_t done = 0;
    while (done < tune.total_frames && !cancel.load(std::memory_order_relaxed)) {
        const int n =
            static_cast<int>(std::min<std::int64_t>(render_block, tune.total_frames - done));
        fluid_synth_write_float(r.synth, n, lr.data(), 0, 2, lr.data(), 1, 2);
        std::int16_t* out = tune.samples.get() + done * tune.channels;
        for (int i = 0; i < n; ++i) {
            const std::int64_t frame = done + i;
            float fade = 1.0f;
            if (frame >= fade_from) {
                fade =
                    static_cast<float>(tune.total_frames - frame) / static_cast<float>(fade_frames);
            }
            const float left = lr[2 * i] * fade, right = lr[2 * i + 1] * fade;
            if (tune.channels == 1) {
                out[i] = to_s16((left + right) / 2);
            } else {
                out[2 * i] = to_s16(left);
                out[2 * i + 1] = to_s16(right);
            }
        }
        done += n;
        tune.written.store(done, std::memory_order_release);
    }
}

std::int64_t ms_to_frames(std::int64_t ms, int freq) {
    return (ms * freq + 500) / 1000;
}

}  // namespace

Tune::Tune(int channels_, std::int64_t loop, std::int64_t tail)
    : channels(channels_),
      loop_frames(loop),
      total_frames(loop + tail),
      // Left uninitialised: the pages are touched as the render reaches them.
      samples(new std::int16_t[static_cast<std::size_t>((loop + tail) * channels_)]) {}

MusicLoop::MusicLoop(int freq, int channels)
    : channels_(channels),
      window_before_(ms_to_frames(100, freq)),
      window_after_(ms_to_frames(500, freq)) {}

float MusicLoop::volume_gain(int volume) {
    const float v = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
    return v * v;
}

bool MusicLoop::absorbs() const {
    if (!playing_ || !finishing_ || !loop_ || !tune_) return false;
    return pos_ >= tune_->loop_frames - window_before_ ||
           (since_wrap_ >= 0 && since_wrap_ <= window_after_);
}

void MusicLoop::play(std::shared_ptr<const Tune> tune) {
    std::unique_lock lock(mutex_);
    const bool same = tune == tune_;
    if (same && absorbs()) {
        finishing_ = false;
        return;
    }
    // The tune the hook played goes once the lock is let go, never on the audio thread.
    tune_.swap(tune);
    playing_ = tune_ != nullptr;
    finishing_ = false;
    pos_ = 0;
    tail_ = -1;
    since_wrap_ = -1;
    lock.unlock();
}

void MusicLoop::stop() {
    std::lock_guard lock(mutex_);
    playing_ = false;
    finishing_ = false;
    tail_ = -1;
}

void MusicLoop::finish() {
    std::lock_guard lock(mutex_);
    if (!playing_) return;
    finishing_ = true;
    // A wrap long ago belongs to an earlier pass: the one that counts is still to come.
    if (since_wrap_ > window_after_) since_wrap_ = -1;
}

void MusicLoop::set_loop(bool on) {
    std::lock_guard lock(mutex_);
    loop_ = on;
    // Without Notify no restart is coming.
    if (!on && finishing_) {
        playing_ = false;
        finishing_ = false;
        tail_ = -1;
    }
}

void MusicLoop::set_gain(float gain) {
    std::lock_guard lock(mutex_);
    gain_ = std::clamp(gain, 0.0f, 1.0f);
}

void MusicLoop::set_muted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

void MusicLoop::set_paused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

std::shared_ptr<const Tune> MusicLoop::current() const {
    std::lock_guard lock(mutex_);
    return playing_ ? tune_ : nullptr;
}

void MusicLoop::hook(void* self, std::uint8_t* stream, int len) {
    auto& loop = *static_cast<MusicLoop*>(self);
    std::lock_guard lock(loop.mutex_);
    loop.mix(reinterpret_cast<std::int16_t*>(stream),
             len / static_cast<int>(sizeof(std::int16_t)) / loop.channels_);
}

// The mixer hands over silence and adds the effects afterwards.
void MusicLoop::mix(std::int16_t* out, std::int64_t frames) {
    if (!playing_ || paused_ || !tune_) return;
    const Tune& t = *tune_;
    const std::int64_t written = t.written.load(std::memory_order_acquire);
    const std::int16_t* pcm = t.samples.get();
    const int ch = channels_;
    // The gain in 1/32768ths; a stretch at full gain with no tail under it is a plain copy.
    const std::int32_t g = muted_ ? 0 : static_cast<std::int32_t>(std::lround(gain_ * 32768.0f));
    while (frames > 0) {
        if (pos_ == t.loop_frames && loop_) {
            tail_ = t.total_frames > t.loop_frames ? t.loop_frames : -1;
            pos_ = 0;
            since_wrap_ = 0;
        }
        if (finishing_ && since_wrap_ > window_after_) {
            // The restart never came.
            playing_ = false;
            finishing_ = false;
            tail_ = -1;
            return;
        }
        if (pos_ >= t.total_frames) {
            playing_ = false;
            return;
        }
        // A render that has fallen behind is waited for, the music held where it is.
        if (pos_ >= written) return;
        // The stretch up to the next of those events.
        const std::int64_t end = loop_ && pos_ <= t.loop_frames ? t.loop_frames : t.total_frames;
        std::int64_t n = std::min({frames, end - pos_, written - pos_});
        if (finishing_ && since_wrap_ >= 0) n = std::min(n, window_after_ + 1 - since_wrap_);
        // A tail not rendered yet is left out.
        const std::int64_t tail_end = std::min(t.total_frames, written);
        if (tail_ >= tail_end) tail_ = -1;
        if (tail_ >= 0) n = std::min(n, tail_end - tail_);
        const std::int16_t* from = pcm + pos_ * ch;
        if (g == 32768 && tail_ < 0) {
            std::memcpy(out, from, static_cast<std::size_t>(n * ch) * sizeof(std::int16_t));
        } else if (g > 0) {
            const std::int16_t* under = tail_ >= 0 ? pcm + tail_ * ch : nullptr;
            for (std::int64_t i = 0; i < n * ch; ++i) {
                const std::int32_t v = from[i] + (under ? under[i] : 0);
                out[i] = static_cast<std::int16_t>(
                    std::clamp<std::int32_t>((v * g + 16384) >> 15, -32768, 32767));
            }
        }
        out += n * ch;
        frames -= n;
        pos_ += n;
        if (since_wrap_ >= 0) since_wrap_ += n;
        if (tail_ >= 0 && (tail_ += n) >= tail_end) tail_ = -1;
    }
}

struct Music::Job {
    std::vector<std::uint8_t> midi;
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable begun_cv;
    bool begun = false;
    MusicError error;
    std::shared_ptr<Tune> tune;
    std::thread thread;
};

Music::Music(int freq, int channels, std::string soundfont)
    : freq_(freq), channels_(channels), soundfont_(std::move(soundfont)), loop_(freq, channels) {}

Music::~Music() {
    // Once Mix_HookMusic returns, the audio thread has left the hook for good.
    if (hooked_) Mix_HookMusic(nullptr, nullptr);
    drop_job();
}

void Music::drop_job() {
    if (!job_) return;
    job_->cancel = true;
    if (job_->thread.joinable()) job_->thread.join();
    job_.reset();
}

void Music::open(std::span<const std::uint8_t> midi, std::int64_t length_ms) {
    if (job_ && std::equal(midi.begin(), midi.end(), job_->midi.begin(), job_->midi.end())) return;
    drop_job();
    job_ = std::make_unique<Job>();
    Job& job = *job_;
    job.midi.assign(midi.begin(), midi.end());
    job.thread = std::thread([this, &job, length_ms] {
        Renderer r;
        MusicError error = prepare(r, soundfont_, freq_, job.midi);
        std::shared_ptr<Tune> tune;
        if (error.kind == MusicError::none) {
            tune = std::make_shared<Tune>(channels_, ms_to_frames(length_ms, freq_),
                                          ms_to_frames(tail_ms, freq_));
        }
        {
            std::lock_guard lock(job.mutex);
            job.begun = true;
            job.error = error;
            job.tune = tune;
        }
        job.begun_cv.notify_all();
        if (tune) render_all(r, *tune, ms_to_frames(tail_fade_ms, freq_), job.cancel);
    });
    if (!hooked_) {
        Mix_HookMusic(&MusicLoop::hook, &loop_);
        hooked_ = true;
    }
}

MusicError Music::play(std::span<const std::uint8_t> midi, std::int64_t length_ms) {
    open(midi, length_ms);
    std::shared_ptr<Tune> tune;
    {
        std::unique_lock lock(job_->mutex);
        job_->begun_cv.wait(lock, [&] { return job_->begun; });
        if (job_->error.kind != MusicError::none) return job_->error;
        tune = job_->tune;
    }
    loop_.play(std::move(tune));
    return {};
}

MusicError Music::render(const std::string& soundfont, int freq, int channels,
                         std::span<const std::uint8_t> midi, std::int64_t length_ms,
                         std::shared_ptr<Tune>& out) {
    Renderer r;
    MusicError error = prepare(r, soundfont, freq, midi);
    if (error.kind != MusicError::none) return error;
    out = std::make_shared<Tune>(channels, ms_to_frames(length_ms, freq),
                                 ms_to_frames(tail_ms, freq));
    const std::atomic<bool> never{false};
    render_all(r, *out, ms_to_frames(tail_fade_ms, freq), never);
    return {};
}

// The live synthesiser, as the game had it before.
namespace {

// SDL2_mixer gave FluidSynth a gain of 1.2 x volume / 128 and the music played at volume 106:
// the same level here, the tunes' peaks near -3 dBFS.
constexpr double gain = 1.2 * 106.0 / 128.0;
// brelo peaks at 69 voices, brelo_B at 160, most of them string and choir tails: with 128, what
// the cap steals lies 30 dB under the music in brelo_B's busiest bars.
constexpr int polyphony = 128;
// The tunes' reverb comes back 20 to 27 dB under the dry sound and costs a quarter of the
// synthesiser's time: without it their level and spectrum stay within 0.1 dB. The chorus
// carries TimGM6mb's own sends: without it the tunes lose 2 dB between 200 Hz and 2 kHz.
constexpr bool reverb = false;
constexpr bool chorus = true;
// Linear interpolation would save 7 % of the time but dull the tunes by 0.5 to 1 dB between
// 2 and 8 kHz.
constexpr int interpolation = FLUID_INTERP_4THORDER;
constexpr int buffer_frames = 512;  // synthesised frames at a time
// The midpoint between two synthesised frames, from the 8-point Lagrange interpolator: flat to
// 5 kHz and -1 dB at 8 kHz, images of what lies below 5 kHz 45 dB down.
constexpr std::array<float, 8> midpoint = {-5 / 2048.0f,   49 / 2048.0f,   -245 / 2048.0f,
                                           1225 / 2048.0f, 1225 / 2048.0f, -245 / 2048.0f,
                                           49 / 2048.0f,   -5 / 2048.0f};

void put(std::int16_t* out, int channels, float left, float right) {
    if (channels == 1) {
        out[0] = to_s16((left + right) / 2);
    } else {
        out[0] = to_s16(left);
        out[1] = to_s16(right);
    }
}

}  // namespace

MusicSynth::MusicSynth(int freq, int channels) : freq_(freq), channels_(channels) {}

MusicSynth::~MusicSynth() {
    if (loader_.joinable()) loader_.join();
    // Once Mix_HookMusic returns, the audio thread has left mix() for good.
    if (hooked_) Mix_HookMusic(nullptr, nullptr);
    if (player_) delete_fluid_player(player_);
    // A SoundFont whose samples are still pinned is not freed with its synthesiser.
    for (const Pinned& p : pinned_) fluid_synth_unpin_preset(synth_, sfont_, p.bank, p.program);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

void MusicSynth::load(const std::string& soundfont) {
    loader_ = std::thread([this, soundfont] { error_ = make(soundfont); });
}

const std::string& MusicSynth::ready() {
    if (loader_.joinable()) loader_.join();
    return error_;
}

// Nothing else touches the synthesiser until the loader is joined.
std::string MusicSynth::make(const std::string& soundfont) {
    // FluidSynth's own audio drivers stay unused: registering none spares new_fluid_settings
    // from probing the sound system. Its warnings (a voice stolen when the polyphony runs out)
    // would come from the audio thread onto the player's terminal.
    const char* no_drivers[] = {nullptr};
    fluid_audio_driver_register(no_drivers);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);

    settings_ = new_fluid_settings();
    if (!settings_) return "FluidSynth cannot start";
    const bool set =
        fluid_settings_setnum(settings_, "synth.sample-rate", freq_ / 2.0) == FLUID_OK &&
        fluid_settings_setnum(settings_, "synth.gain", gain) == FLUID_OK &&
        fluid_settings_setint(settings_, "synth.polyphony", polyphony) == FLUID_OK &&
        fluid_settings_setint(settings_, "synth.reverb.active", reverb) == FLUID_OK &&
        fluid_settings_setint(settings_, "synth.chorus.active", chorus) == FLUID_OK &&
        // Only the samples of the instruments the tunes choose are read into memory.
        fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1) == FLUID_OK &&
        fluid_settings_setint(settings_, "synth.lock-memory", 0) == FLUID_OK &&
        // Every call comes under mutex_ already.
        fluid_settings_setint(settings_, "synth.threadsafe-api", 0) == FLUID_OK;
    if (!set) return "FluidSynth refuses its settings";
    synth_ = new_fluid_synth(settings_);
    if (!synth_) return "FluidSynth cannot start";

    std::string why;
    fluid_set_log_function(FLUID_ERR, keep_first, &why);
    fluid_set_log_function(FLUID_PANIC, keep_first, &why);
    sfont_ = fluid_synth_sfload(synth_, soundfont.c_str(), 1);
    fluid_set_log_function(FLUID_ERR, fluid_default_log_function, nullptr);
    fluid_set_log_function(FLUID_PANIC, fluid_default_log_function, nullptr);
    if (sfont_ == FLUID_FAILED) {
        return "cannot load the SoundFont " + soundfont + (why.empty() ? "" : ": " + why);
    }
    fluid_synth_set_interp_method(synth_, -1, interpolation);
    buffer_.assign(2 * (buffer_frames + midpoint.size() - 1), 0.0f);
    Mix_HookMusic(&MusicSynth::mix, this);
    hooked_ = true;
    return {};
}

std::string MusicSynth::start(std::span<const std::uint8_t> midi) {
    std::lock_guard lock(mutex_);
    drop_player();
    player_ = new_fluid_player(synth_);
    if (!player_) return "FluidSynth cannot make a player";
    if (fluid_player_add_mem(player_, midi.data(), midi.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
        delete_fluid_player(player_);
        player_ = nullptr;
        return "FluidSynth cannot play it";
    }
    return {};
}

void MusicSynth::stop() {
    std::lock_guard lock(mutex_);
    drop_player();
}

void MusicSynth::drop_player() {
    if (!player_) return;
    pin_presets();
    delete_fluid_player(player_);
    player_ = nullptr;
    fluid_synth_all_sounds_off(synth_, -1);
}

// The next start resets the synthesiser, which deselects every instrument; with dynamic sample
// loading that would read the same samples again from the file, on the audio thread. Pinned,
// they stay.
void MusicSynth::pin_presets() {
    for (int chan = 0; chan < fluid_synth_count_midi_channels(synth_); ++chan) {
        fluid_preset_t* preset = fluid_synth_get_channel_preset(synth_, chan);
        if (!preset || fluid_sfont_get_id(fluid_preset_get_sfont(preset)) != sfont_) continue;
        const Pinned p{fluid_preset_get_banknum(preset), fluid_preset_get_num(preset)};
        if (std::find(pinned_.begin(), pinned_.end(), p) != pinned_.end()) continue;
        if (fluid_synth_pin_preset(synth_, sfont_, p.bank, p.program) == FLUID_OK) {
            pinned_.push_back(p);
        }
    }
}

void MusicSynth::mix(void* self, std::uint8_t* stream, int len) {
    auto& music = *static_cast<MusicSynth*>(self);
    std::lock_guard lock(music.mutex_);
    // The mixer hands over silence: a paused tune leaves it so and does not move on.
    if (music.paused_) return;
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const int frames = len / (2 * music.channels_);
    music.render(out, frames);
    if (music.volume_ < 1.0f) {
        for (int i = 0; i < frames * music.channels_; ++i) {
            out[i] = static_cast<std::int16_t>(static_cast<float>(out[i]) * music.volume_);
        }
    }
}

void MusicSynth::set_paused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void MusicSynth::set_volume(int volume) {
    std::lock_guard lock(mutex_);
    volume_ = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
}

// The synthesiser runs at half the mixer's rate, for half its cost: most of TimGM6mb's samples
// are 22 kHz or less, and what the tunes have above 11 kHz lies 29 dB under the rest. Each
// synthesised frame gives two output frames, itself and the midpoint to the next one, four
// frames late; buffer_ begins with the last frames of the call before. The mixer hands over
// silence and adds the effects afterwards.
void MusicSynth::render(std::int16_t* out, int frames) {
    constexpr int kept = static_cast<int>(midpoint.size()) - 1;
    constexpr int even = kept / 2;  // where the frame itself sits among the midpoint's eight
    // Stopped is silent at once, the chorus tail too: the next start resets the synthesiser.
    // A tune that has played to its end rings on until its last voice has faded.
    const bool sounding = player_ && (fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING ||
                                      fluid_synth_get_active_voice_count(synth_) > 0);
    if (!sounding) {
        std::fill(buffer_.begin(), buffer_.begin() + 2 * kept, 0.0f);
        carry_ = false;
        return;
    }
    if (carry_ && frames > 0) {
        put(out, channels_, carried_[0], carried_[1]);
        out += channels_;
        --frames;
        carry_ = false;
    }
    while (frames > 0) {
        const int n = std::min((frames + 1) / 2, buffer_frames);
        float* lr = buffer_.data();
        fluid_synth_write_float(synth_, n, lr + 2 * kept, 0, 2, lr + 2 * kept, 1, 2);
        for (int i = 0; i < n; ++i) {
            const float* f = lr + 2 * i;
            float odd_l = 0.0f, odd_r = 0.0f;
            for (std::size_t t = 0; t < midpoint.size(); ++t) {
                odd_l += midpoint[t] * f[2 * t];
                odd_r += midpoint[t] * f[2 * t + 1];
            }
            put(out, channels_, f[2 * even], f[2 * even + 1]);
            out += channels_;
            if (--frames == 0) {
                carried_[0] = odd_l;
                carried_[1] = odd_r;
                carry_ = true;
                break;
            }
            put(out, channels_, odd_l, odd_r);
            out += channels_;
            --frames;
        }
        std::copy(lr + 2 * n, lr + 2 * (n + kept), lr);
    }
}

}  // namespace platform
