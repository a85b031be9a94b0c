#pragma once

namespace platform {

// The mixer's buffer in frames, 23 ms at 44.1 kHz. An effect starts at the next buffer after its
// Play, so a longer one lets the thud of a punch lag its picture; each buffer wakes the audio
// thread once, sound or silence.
constexpr int mixer_frames = 1024;

}  // namespace platform
