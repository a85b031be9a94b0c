#include "ui/midi_length.h"

#include <algorithm>
#include <optional>
#include <vector>

// FluidSynth reports the end of a tune seconds after its last event, so the music loop measures
// the file itself. Every read goes through Reader, which refuses to step past the end of its span,
// and every sum of times is checked: a crafted file must not overflow into a negative length.

namespace ui {
namespace {

constexpr std::int64_t max_us = max_midi_length_ms * 1000;

struct TempoChange {
    std::int64_t tick;
    std::int64_t us_per_quarter;
};

struct TrackScan {
    std::int64_t end_tick = 0;
    std::vector<TempoChange> tempos;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool at_end() const { return pos_ >= bytes_.size(); }
    std::size_t left() const { return bytes_.size() - pos_; }

    std::optional<std::uint8_t> byte() {
        if (at_end()) return std::nullopt;
        return bytes_[pos_++];
    }

    std::optional<std::uint32_t> be(std::size_t count) {
        if (left() < count) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes_[pos_++];
        return value;
    }

    // A variable-length quantity is at most four bytes in a MIDI file.
    std::optional<std::uint32_t> vlq(std::string& error) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            auto b = byte();
            if (!b) {
                error = "truncated variable-length quantity";
                return std::nullopt;
            }
            value = (value << 7) | (*b & 0x7Fu);
            if ((*b & 0x80u) == 0) return value;
        }
        error = "variable-length quantity longer than four bytes";
        return std::nullopt;
    }

    bool skip(std::size_t count) {
        if (left() < count) return false;
        pos_ += count;
        return true;
    }

    // The next `count` bytes, or nothing when fewer are left.
    std::optional<std::span<const std::uint8_t>> take(std::size_t count) {
        if (left() < count) return std::nullopt;
        auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// a * b + c, or nothing when it would leave the range of a tune's length.
std::optional<std::int64_t> mul_add(std::int64_t a, std::int64_t b, std::int64_t c) {
    std::int64_t product = 0, sum = 0;
    if (__builtin_mul_overflow(a, b, &product) || __builtin_add_overflow(product, c, &sum)) {
        return std::nullopt;
    }
    return sum;
}

const char* const too_long = "the tune is longer than one hour";

int data_bytes_for(std::uint8_t status) {
    switch (status & 0xF0u) {
        case 0xC0:
        case 0xD0:
            return 1;
        default:
            return 2;
    }
}

// Where one track stands while it is walked.
struct TrackState {
    std::int64_t tick = 0;
    std::uint8_t running = 0;
    bool ended = false;
    TrackScan scan;
};

// The data bytes of a channel event whose status is known; `first_read` when running status
// has already taken the first of them.
bool read_channel_event(Reader& in, std::uint8_t status, bool first_read, std::string& error) {
    const int needed = data_bytes_for(status) - (first_read ? 1 : 0);
    for (int i = 0; i < needed; ++i) {
        auto data = in.byte();
        if (!data) {
            error = "truncated channel event";
            return false;
        }
        if (*data >= 0x80) {
            error = "status byte where a data byte belongs";
            return false;
        }
    }
    return true;
}

bool read_meta_event(Reader& in, TrackState& track, std::string& error) {
    auto type = in.byte();
    if (!type) {
        error = "truncated meta event";
        return false;
    }
    auto length = in.vlq(error);
    if (!length) return false;
    auto data = in.take(*length);
    if (!data) {
        error = "truncated meta event";
        return false;
    }
    if (*type == 0x51) {
        if (data->size() != 3) {
            error = "tempo event whose length is not three";
            return false;
        }
        const auto& d = *data;
        const std::int64_t us = (std::int64_t{d[0]} << 16) | (std::int64_t{d[1]} << 8) | d[2];
        if (us == 0) {
            error = "tempo of zero microseconds per quarter note";
            return false;
        }
        track.scan.tempos.push_back({track.tick, us});
    } else if (*type == 0x2F) {
        track.scan.end_tick = track.tick;
        track.ended = true;
    }
    return true;
}

// One event, its delta time first. Running status is cancelled by meta and sysex events, as the
// file format requires.
bool read_event(Reader& in, TrackState& track, std::string& error) {
    auto delta = in.vlq(error);
    if (!delta) return false;
    track.tick += *delta;  // at most 2^28 per event of a span under 2^32 bytes: no overflow
    auto first = in.byte();
    if (!first) {
        error = "truncated event";
        return false;
    }
    std::uint8_t status = *first;
    const bool running = status < 0x80;
    if (running) {
        if (track.running == 0) {
            error = "data byte without a running status";
            return false;
        }
        status = track.running;
    }
    if (status < 0xF0) {
        track.running = status;
        return read_channel_event(in, status, running, error);
    }
    track.running = 0;
    if (status == 0xF0 || status == 0xF7) {
        auto length = in.vlq(error);
        if (!length) return false;
        if (!in.skip(*length)) {
            error = "truncated sysex event";
            return false;
        }
        return true;
    }
    if (status != 0xFF) {
        error = "system message that does not belong in a file";
        return false;
    }
    return read_meta_event(in, track, error);
}

// Walks one MTrk body to its end-of-track event.
std::optional<TrackScan> scan_track(std::span<const std::uint8_t> body, std::string& error) {
    Reader in(body);
    TrackState track;
    while (!in.at_end()) {
        if (!read_event(in, track, error)) return std::nullopt;
        if (track.ended) return std::move(track.scan);
    }
    error = "track without an end-of-track event";
    return std::nullopt;
}

MidiLength fail(std::string why) {
    return {false, 0, std::move(why)};
}

// Microseconds from tick 0 to end_tick, or nothing past the longest tune allowed. Tempo changes
// are merged from every track; the remainder of each segment is carried so that many segments
// do not drift.
std::optional<std::int64_t> ticks_to_us(std::vector<TempoChange> tempos, std::int64_t end_tick,
                                        std::int64_t ticks_per_quarter) {
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    std::int64_t us = 0, remainder = 0, tick = 0;
    std::int64_t tempo = 500000;  // 120 BPM until the file says otherwise
    auto advance = [&](std::int64_t to) {
        const std::int64_t span = to - tick;
        // Tempos are under 2^24 and remainders under 2^16: only the whole quarters can overflow.
        const auto whole = mul_add(span / ticks_per_quarter, tempo, us);
        if (!whole || *whole > max_us) return false;
        remainder += span % ticks_per_quarter * tempo;
        us = *whole + remainder / ticks_per_quarter;
        remainder %= ticks_per_quarter;
        tick = to;
        return us <= max_us;
    };
    for (const auto& change : tempos) {
        if (change.tick >= end_tick) break;
        if (!advance(change.tick)) return std::nullopt;
        tempo = change.us_per_quarter;
    }
    if (!advance(end_tick)) return std::nullopt;
    return us;
}

// Microseconds to end_tick under SMPTE timing; 29 frames stands for 29.97 drop-frame time code.
std::optional<std::int64_t> smpte_to_us(std::int64_t end_tick, std::int64_t frames_per_second,
                                        std::int64_t ticks_per_frame) {
    const std::int64_t num =
        (frames_per_second == 29 ? 30000 : frames_per_second) * ticks_per_frame;
    const std::int64_t den = frames_per_second == 29 ? 1001 : 1;
    // Each factor is small: seconds past the bound are refused before they are multiplied out.
    const std::int64_t seconds = end_tick / num;
    if (seconds > max_us / 1000000) return std::nullopt;
    const std::int64_t us = seconds * den * 1000000 + end_tick % num * den * 1000000 / num;
    if (us > max_us) return std::nullopt;
    return us;
}

struct Header {
    std::uint32_t format = 0, tracks = 0, division = 0;
};

std::optional<Header> read_header(Reader& in, std::string& error) {
    auto id = in.be(4);
    if (!id || *id != 0x4D546864u) {  // "MThd"
        error = "not a MIDI file: no MThd header";
        return std::nullopt;
    }
    auto length = in.be(4);
    if (length && *length < 6) {
        error = "header shorter than six bytes";
        return std::nullopt;
    }
    auto format = in.be(2);
    auto tracks = in.be(2);
    auto division = in.be(2);
    if (!length || !format || !tracks || !division || !in.skip(*length - 6)) {
        error = "truncated header";
        return std::nullopt;
    }
    if (*format > 1) {
        error = "MIDI format " + std::to_string(*format) + " is not supported";
    } else if (*format == 0 && *tracks != 1) {
        error = "format 0 file with more than one track";
    } else if (*tracks == 0) {
        error = "file without tracks";
    } else if (*division == 0) {
        error = "time division of zero ticks per quarter note";
    }
    if (!error.empty()) return std::nullopt;
    return Header{*format, *tracks, *division};
}

// Every track's end and tempo changes, merged.
std::optional<TrackScan> scan_tracks(Reader& in, std::uint32_t count, std::string& error) {
    TrackScan all;
    std::uint32_t found = 0;
    while (found < count) {
        if (in.at_end()) {
            error = "truncated file: " + std::to_string(found) + " of " + std::to_string(count) +
                    " tracks present";
            return std::nullopt;
        }
        auto chunk_id = in.be(4);
        auto chunk_length = in.be(4);
        if (!chunk_id || !chunk_length) {
            error = "truncated chunk header";
            return std::nullopt;
        }
        auto body = in.take(*chunk_length);
        if (!body) {
            error = "truncated chunk";
            return std::nullopt;
        }
        if (*chunk_id != 0x4D54726Bu) continue;  // not "MTrk": chunks of unknown kinds are skipped
        auto scan = scan_track(*body, error);
        if (!scan) {
            error = "track " + std::to_string(found) + ": " + error;
            return std::nullopt;
        }
        all.end_tick = std::max(all.end_tick, scan->end_tick);
        all.tempos.insert(all.tempos.end(), scan->tempos.begin(), scan->tempos.end());
        ++found;
    }
    return all;
}

}  // namespace

MidiLength midi_length_ms(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > max_midi_bytes) {
        return fail("the file is larger than " + std::to_string(max_midi_bytes / (1024 * 1024)) +
                    " MB");
    }
    Reader in(bytes);
    std::string error;
    const auto header = read_header(in, error);
    if (!header) return fail(error);
    const bool smpte = (header->division & 0x8000u) != 0;
    const std::int64_t frames_per_second = 256 - static_cast<std::int64_t>(header->division >> 8);
    const std::int64_t ticks_per_frame = header->division & 0xFFu;
    if (smpte && ((frames_per_second != 24 && frames_per_second != 25 && frames_per_second != 29 &&
                   frames_per_second != 30) ||
                  ticks_per_frame == 0)) {
        return fail("invalid SMPTE time division");
    }
    auto tracks = scan_tracks(in, header->tracks, error);
    if (!tracks) return fail(error);
    const auto us =
        smpte ? smpte_to_us(tracks->end_tick, frames_per_second, ticks_per_frame)
              : ticks_to_us(std::move(tracks->tempos), tracks->end_tick, header->division);
    if (!us) return fail(too_long);
    return {true, (*us + 500) / 1000, {}};
}

}  // namespace ui
