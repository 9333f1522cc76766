/*
 * Builds the sine table on the first call, computing in double before rounding to float, and
 * returns that same array ever after.
 */
#include "engine/audio/SynthOscillator.h"

namespace engine::synth {

const std::array<float, SINE_TABLE + 1>& SineTable() {
    static const std::array<float, SINE_TABLE + 1> table = [] {
        std::array<float, SINE_TABLE + 1> t{};
        for (int i = 0; i <= SINE_TABLE; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * M_PI * i / SINE_TABLE));
        return t;
    }();
    return table;
}

}  // namespace engine::synth
