#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
namespace ui {
// Length of a Standard MIDI File from its start to its last event, following its tempo map.
struct MidiLength {
    bool ok;
    std::int64_t ms;
    std::string error;
};
// Our tunes are a few minutes and tens of kilobytes; anything far past that is not a tune of the
// game's, and is refused rather than read or timed.
inline constexpr std::size_t max_midi_bytes = 8 * 1024 * 1024;
inline constexpr std::int64_t max_midi_length_ms = 60 * 60 * 1000;
MidiLength midi_length_ms(std::span<const std::uint8_t> bytes);
}  // namespace ui
