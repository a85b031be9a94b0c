// libFuzzer: the MIDI length reader takes any bytes, and a length it accepts is a sane one.
#include <cstddef>
#include <cstdint>

#include "ui/midi_length.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ui::MidiLength r = ui::midi_length_ms({data, size});
    if (r.ok && (r.ms < 0 || r.ms > ui::max_midi_length_ms || !r.error.empty())) __builtin_trap();
    if (!r.ok && r.error.empty()) __builtin_trap();
    return 0;
}
