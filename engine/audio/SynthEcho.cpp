/*
 * Adds damped feedback echoes to a mix, channel by channel, from a separate send buffer. The delay
 * line spans the whole buffer, one value per frame, so a wrapping buffer can read its own end from
 * its start. Echoes are computed from the send alone, so one does not feed another.
 */
#include "engine/audio/SynthEcho.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthFilter.h"

namespace engine::synth {

namespace {
constexpr float RATE = static_cast<float>(AudioClip::SAMPLE_RATE);
}

float EchoTail(const Echo& echo) {
    // The clamp keeps the logarithm finite and non-zero. With feedback 0.5, delay 0.25 s and no
    // spread, about 10 repeats reach 0.1 %, so the tail is roughly 2.7 s.
    float fb = std::clamp(echo.feedback, 0.01f, 0.95f);
    return (echo.delay + echo.spread) * (1.f + std::log(1000.f) / -std::log(fb));
}

void ApplyEcho(const Echo& echo, const SynthBuffer& send, SynthBuffer& out) {
    if (send.frames != out.frames || send.channels != out.channels)
        throw std::invalid_argument("ApplyEcho: the send and output buffers must have the same shape");
    const std::size_t n = send.frames;
    const std::size_t ch = static_cast<std::size_t>(send.channels);
    const float fb = std::clamp(echo.feedback, 0.f, 0.95f);
    const float coef = OnePoleCoef(echo.dampHz, RATE);
    std::vector<float> line(n);
    for (std::size_t c = 0; c < ch; ++c) {
        std::size_t d = static_cast<std::size_t>((echo.delay + (c == 1 ? echo.spread : 0.f)) * RATE);
        // A zero delay would read the value being computed; one of n or more leaves no room for a
        // repeat.
        if (d == 0 || d >= n) continue;
        std::fill(line.begin(), line.end(), 0.f);
        LowPass damp;
        // line[i] = send[i] + fb·damp(line[i − d]). On a loop a second lap sees the end of the
        // first one behind the loop point, which makes the echo continuous across the seam.
        const int laps = send.wrap ? 2 : 1;
        for (int lap = 0; lap < laps; ++lap)
            for (std::size_t i = 0; i < n; ++i) {
                float back = i >= d ? line[i - d] : (send.wrap ? line[i + n - d] : 0.f);
                line[i] = send.data[i * ch + c] + fb * damp.Process(back, coef);
            }
        for (std::size_t i = 0; i < n; ++i) out.data[i * ch + c] += echo.wet * (line[i] - send.data[i * ch + c]);
    }
}

}  // namespace engine::synth
