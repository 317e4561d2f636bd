// The sound played in place of a file that cannot be played: a short two-tone
// chime, high then low, made in memory.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace lafrance::platform {

struct ChimeNote {
    double hz;
    double seconds;
};

inline constexpr std::array<ChimeNote, 2> kChime = {{{659.25, 0.125}, {523.25, 0.125}}};

// Signed 16-bit samples of the chime at `rate`, the same on each of `channels`.
std::vector<std::int16_t> synthesizeChime(int rate, int channels);

}  // namespace lafrance::platform
