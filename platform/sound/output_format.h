// What the mixer asks of the audio device.
#pragma once

namespace lafrance::platform {

inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;         // signed 16-bit samples
inline constexpr int kOutputBufferFrames = 1024;  // about 23 ms: a new sound is heard at once

}  // namespace lafrance::platform
