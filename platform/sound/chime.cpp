#include "chime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lafrance::platform {

std::vector<std::int16_t> synthesizeChime(int rate, int channels) {
    constexpr double kPeak = 0.35 * 32767;
    constexpr double kAttack = 0.004;   // seconds; a softer start than a click
    constexpr double kDecay = 0.09;     // seconds to fall by 1/e, like a struck bell
    constexpr double kRelease = 0.015;  // seconds of fade at the end of each note
    std::vector<std::int16_t> out;
    if (rate <= 0 || channels <= 0) return out;
    for (const ChimeNote& note : kChime) {
        const int frames = static_cast<int>(note.seconds * rate);
        for (int i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double left = note.seconds - t;
            const double envelope = std::min({1.0, t / kAttack, left / kRelease}) * std::exp(-t / kDecay);
            const double v = kPeak * envelope * std::sin(2 * std::numbers::pi * note.hz * t);
            out.insert(out.end(), static_cast<std::size_t>(channels), static_cast<std::int16_t>(std::lround(v)));
        }
    }
    return out;
}

}  // namespace lafrance::platform
