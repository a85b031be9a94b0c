// Sound through SDL2_mixer: effects on a channel of their own, MIDI music rendered by FluidSynth
// and looped from memory in the mixer's music hook.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/mixer.h"
#include "platform/music.h"
#include "platform/platform.h"
#include "ui/midi_length.h"

namespace platform {

namespace {

constexpr int first_channel_count = 16;
// The effects play 4 dB under their files' level and the music 6 dB under its own (music.cpp):
// an effect stays clearly above the music and the two together stay under full scale.
constexpr int effects_volume = MIX_MAX_VOLUME * 80 / 128;
// A stop this close to the end of the file is its end: the next play starts from the beginning.
constexpr std::int64_t end_slack_ms = 50;

constexpr const char* soundfonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                      "/usr/share/sounds/sf3/default-GM.sf3",
                                      "/usr/share/sounds/sf2/default-GM.sf2"};

bool is_music(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return ext == ".mid" || ext == ".midi";
}

// A RIFF file of the WAVE form: what every sound of the game is.
bool is_wav(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 12 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") &&
           std::equal(bytes.begin() + 8, bytes.begin() + 12, "WAVE");
}

void say(const std::string& line) {
    std::fprintf(stderr, "brellon: %s\n", line.c_str());
}

std::int64_t pcm_length_ms(std::uint64_t bytes, int freq, Uint16 format, int channels) {
    const std::uint64_t frame = static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(format) / 8) *
                                static_cast<std::uint64_t>(channels);
    if (frame == 0 || freq <= 0) return 0;
    return static_cast<std::int64_t>(bytes / frame * 1000 / static_cast<std::uint64_t>(freq));
}

class SdlAudio final : public ui::AudioDevice {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    ui::OpenResult open(const std::string& player, const std::string& path) override;
    void play(const std::string& player) override;
    void rewind(const std::string& player) override;
    void stop(const std::string& player) override;
    void set_paused(bool paused) override;
    void set_mix(const ui::Mix& mix) override;
    void log(const std::string& player, std::string_view op) override;

private:
    struct Player {
        std::string path;
        bool music = false;
        Mix_Chunk* chunk = nullptr;
        Mix_Chunk* rest = nullptr;  // the part of chunk after a resume point, sharing its samples
        std::vector<std::uint8_t> midi;
        bool notify = false;
        int channel = -1;
        std::int64_t length_ms = 0;
        std::int64_t position_ms = 0;
        std::uint64_t started = 0;
        bool playing = false;
    };

    // What leads to a halt: a stop at the end of a tune with Notify on lets a loop go on, and
    // only a Stop or an Open silences a loop that has gone on.
    enum class Halt { open, play, rewind, stop };
    void halt(const std::string& name, Player& p, Halt why);
    void stop_music();
    void release(Player& p);
    void start_effect(Player& p);
    void start_music(const std::string& name, Player& p);
    int next_channel();
    void say_once(const std::string& key, const std::string& line);
    bool synth_ready();
    void apply_effects_volume();
    void apply_music_mix();

    bool subsystem_ = false;
    bool device_ = false;
    bool music_ = false;  // a SoundFont is there and the synthesiser has not failed
    std::string soundfont_;
    int freq_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    int channels_allocated_ = 0;
    int channels_used_ = 0;
    // Made when the first tune opens, so the title costs nothing; it outlives every player.
    // Each tune renders as it is opened: the bout plays its music seconds later.
    std::unique_ptr<Music> tunes_;
    // The live synthesiser of old, which the benchmarks compare with.
    const bool live_ = [] {
        const char* v = std::getenv("BRELLON_LIVE_MUSIC");
        return v && std::string(v) == "1";
    }();
    std::unique_ptr<MusicSynth> synth_;
    std::string music_owner_;
    std::map<std::string, Player> players_;
    std::set<std::string> said_;
    ui::Mix mix_;
    bool paused_ = false;
    std::uint64_t paused_at_ = 0;
};

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        say(std::string("no sound: ") + SDL_GetError());
        return;
    }
    subsystem_ = true;
    for (const char* sf : soundfonts) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(sf, ec)) {
            soundfont_ = sf;
            break;
        }
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, mixer_frames) != 0) {
        // Loads after a failed open fail with misleading messages: stay silent instead. The
        // subsystem goes too, or its device watcher keeps waking up for nothing.
        say(std::string("no sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return;
    }
    device_ = true;
    Mix_QuerySpec(&freq_, &format_, &channels_);
    channels_allocated_ = Mix_AllocateChannels(first_channel_count);
    apply_effects_volume();
    if (format_ != AUDIO_S16SYS || channels_ < 1) {
        say("no music: the mixer's output is not 16-bit samples");
    } else if (soundfont_.empty()) {
        say("no music: no General MIDI SoundFont (package timgm6mb-soundfont)");
    } else {
        music_ = true;
    }
}

SdlAudio::~SdlAudio() {
    if (device_) {
        Mix_HaltChannel(-1);
        tunes_.reset();
        synth_.reset();
        for (auto& [name, p] : players_) release(p);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::say_once(const std::string& key, const std::string& line) {
    if (said_.insert(key).second) say(line);
}

// A synthesiser that failed to load is said once and leaves the music silent, the effects
// playing.
bool SdlAudio::synth_ready() {
    if (!synth_) return false;
    const std::string why = synth_->ready();
    if (why.empty()) return true;
    say("no music: " + why);
    music_ = false;
    synth_.reset();
    return false;
}

int SdlAudio::next_channel() {
    if (channels_used_ >= channels_allocated_) {
        channels_allocated_ = Mix_AllocateChannels(std::max(1, channels_allocated_ * 2));
        // New channels start at full volume and unpaused.
        apply_effects_volume();
        if (paused_) Mix_Pause(-1);
    }
    return channels_used_++;
}

// The effects' own level (under full scale, for the mix's headroom) scaled by the setting.
void SdlAudio::apply_effects_volume() {
    const int level = live_ ? MIX_MAX_VOLUME : effects_volume;
    Mix_Volume(-1, mix_.muted ? 0 : mix_.effects_volume * level / 100);
}

void SdlAudio::apply_music_mix() {
    if (!tunes_) return;
    MusicLoop& loop = tunes_->loop();
    loop.set_gain(MusicLoop::volume_gain(mix_.music_volume));
    loop.set_muted(mix_.muted);
    loop.set_paused(paused_);
}

// Effects and music hold where they are; a player's place in its sound moves on only while
// the game runs, so a cut-off after the pause resumes from the right place.
void SdlAudio::set_paused(bool paused) {
    if (!device_ || paused == paused_) return;
    paused_ = paused;
    if (paused) {
        paused_at_ = SDL_GetTicks64();
        Mix_Pause(-1);
    } else {
        const std::uint64_t stood = SDL_GetTicks64() - paused_at_;
        for (auto& [name, p] : players_) {
            if (p.playing) p.started += stood;
        }
        Mix_Resume(-1);
    }
    if (synth_) synth_->set_paused(paused);
    apply_music_mix();
}

void SdlAudio::set_mix(const ui::Mix& mix) {
    mix_ = mix;
    if (!device_) return;
    apply_effects_volume();
    if (synth_) synth_->set_volume(mix.muted ? 0 : mix.music_volume);
    apply_music_mix();
}

void SdlAudio::release(Player& p) {
    if (p.rest) Mix_FreeChunk(p.rest);
    if (p.chunk) Mix_FreeChunk(p.chunk);
    p.rest = nullptr;
    p.chunk = nullptr;
}

void SdlAudio::stop_music() {
    if (tunes_) tunes_->loop().stop();
    if (synth_) synth_->stop();
    music_owner_.clear();
}

// Stops what the player is playing and keeps the place it reached, as a paused tape does.
void SdlAudio::halt(const std::string& name, Player& p, Halt why) {
    const bool owner = p.music && music_owner_ == name;
    if (!p.playing) {
        // A loop that went on past the end waits for its restart through Rewind and Play.
        if (owner && (why == Halt::stop || why == Halt::open)) stop_music();
        return;
    }
    p.playing = false;
    p.position_ms += static_cast<std::int64_t>(SDL_GetTicks64() - p.started);
    const bool at_end = p.length_ms <= 0 || p.position_ms >= p.length_ms - end_slack_ms;
    if (at_end) p.position_ms = 0;
    if (!device_) return;
    if (owner) {
        if (why == Halt::stop && at_end && p.notify && tunes_) {
            tunes_->loop().finish();
        } else {
            stop_music();
        }
    } else if (!p.music && p.channel >= 0) {
        Mix_HaltChannel(p.channel);
    }
}

// Notify on means the game restarts the music whenever it ends: the loop goes on by itself.
void SdlAudio::log(const std::string& player, std::string_view op) {
    if (op != "notify-on" && op != "notify-off") return;
    Player& p = players_[player];
    p.notify = op == "notify-on";
    if (tunes_ && music_owner_ == player) tunes_->loop().set_loop(p.notify);
}

ui::OpenResult SdlAudio::open(const std::string& player, const std::string& path) {
    Player& p = players_[player];
    halt(player, p, Halt::open);
    release(p);
    p.midi.clear();
    p.path = path;
    p.music = is_music(path);
    p.length_ms = 0;
    p.position_ms = 0;
    if (p.music) {
        DataBytes file = read_data_file(find_data_file(path), ui::max_midi_bytes);
        if (!file.ok) return {false, file.error, 0};
        const ui::MidiLength len = ui::midi_length_ms(file.bytes);
        if (!len.ok) return {false, len.error, 0};
        p.midi = std::move(file.bytes);
        p.length_ms = len.ms;
        if (device_ && music_ && live_ && !synth_) {
            synth_ = std::make_unique<MusicSynth>(freq_, channels_);
            synth_->set_volume(mix_.muted ? 0 : mix_.music_volume);
            synth_->set_paused(paused_);
            synth_->load(soundfont_);
        } else if (device_ && music_ && !live_) {
            if (!tunes_) {
                tunes_ = std::make_unique<Music>(freq_, channels_, soundfont_);
                apply_music_mix();
            }
            tunes_->open(p.midi, p.length_ms);
        }
        return {true, "", p.length_ms};
    }
    const DataBytes file = read_data_file(find_data_file(path), max_sound_bytes);
    if (!file.ok) return {false, file.error, 0};
    if (!is_wav(file.bytes)) return {false, "is not a WAV file", 0};
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    if (!rw) return {false, std::string("cannot decode the sound: ") + SDL_GetError(), 0};
    if (!device_) {
        // Silent, but with the sound's true length, so the game keeps its timing.
        SDL_AudioSpec wav;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
            return {false, std::string("cannot decode the sound: ") + SDL_GetError(), 0};
        }
        SDL_FreeWAV(buf);
        p.length_ms = pcm_length_ms(len, wav.freq, wav.format, wav.channels);
        return {true, "", p.length_ms};
    }
    p.chunk = Mix_LoadWAV_RW(rw, 1);
    if (!p.chunk) return {false, std::string("cannot decode the sound: ") + Mix_GetError(), 0};
    if (p.channel < 0) p.channel = next_channel();
    p.length_ms = pcm_length_ms(p.chunk->alen, freq_, format_, channels_);
    return {true, "", p.length_ms};
}

void SdlAudio::start_effect(Player& p) {
    if (!p.chunk || p.channel < 0) return;
    Mix_Chunk* chunk = p.chunk;
    if (p.position_ms > 0) {
        const Uint32 frame = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
        const Uint32 offset = static_cast<Uint32>(p.position_ms * freq_ / 1000) * frame;
        if (offset >= p.chunk->alen) return;
        if (p.rest) Mix_FreeChunk(p.rest);
        p.rest = Mix_QuickLoad_RAW(p.chunk->abuf + offset, p.chunk->alen - offset);
        if (p.rest) chunk = p.rest;
    }
    if (Mix_PlayChannel(p.channel, chunk, 0) < 0) {
        say_once("play:" + p.path, "cannot play " + p.path + ": " + Mix_GetError());
    }
}

// A piece resumed after a stop starts again from its beginning, as it always has: the game
// only ever rewinds its music.
void SdlAudio::start_music(const std::string& name, Player& p) {
    if (p.midi.empty()) return;
    if (tunes_) {
        if (!music_owner_.empty() && music_owner_ != name) {
            // One tune at a time: the other player's music ends here.
            halt(music_owner_, players_[music_owner_], Halt::stop);
            stop_music();
        }
        tunes_->loop().set_loop(p.notify);
        const MusicError e = tunes_->play(p.midi, p.length_ms);
        if (e.kind == MusicError::soundfont) {
            say("no music: " + e.why);
            music_ = false;
            tunes_.reset();
            music_owner_.clear();
            return;
        }
        if (e.kind == MusicError::tune) {
            say_once("play:" + p.path, "cannot play " + p.path + ": " + e.why);
            return;
        }
        music_owner_ = name;
        return;
    }
    if (!synth_ready()) return;
    if (!music_owner_.empty() && music_owner_ != name) {
        // One synthesiser: the other player's music ends here.
        halt(music_owner_, players_[music_owner_], Halt::stop);
    }
    const std::string why = synth_->start(p.midi);
    if (!why.empty()) {
        say_once("play:" + p.path, "cannot play " + p.path + ": " + why);
        return;
    }
    music_owner_ = name;
}

void SdlAudio::play(const std::string& player) {
    auto it = players_.find(player);
    if (it == players_.end()) return;
    Player& p = it->second;
    halt(player, p, Halt::play);
    if (p.length_ms <= 0 && !p.chunk) return;
    p.playing = true;
    p.started = SDL_GetTicks64();
    if (!device_) return;
    if (p.music) {
        start_music(player, p);
    } else {
        start_effect(p);
    }
}

void SdlAudio::rewind(const std::string& player) {
    auto it = players_.find(player);
    if (it == players_.end()) return;
    halt(player, it->second, Halt::rewind);
    it->second.position_ms = 0;
}

void SdlAudio::stop(const std::string& player) {
    auto it = players_.find(player);
    if (it == players_.end()) return;
    halt(player, it->second, Halt::stop);
}

}  // namespace

std::unique_ptr<ui::AudioDevice> make_sdl_audio() {
    return std::make_unique<SdlAudio>();
}

}  // namespace platform
