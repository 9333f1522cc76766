#pragma once
// Sound made while it plays: a source of 16-bit frames read in order, piece by piece. Whoever
// plays one reads it ahead on a worker (StreamPlayer), so its work never lands on the frame loop
// or in an audio callback.
#include <cstddef>
#include <cstdint>

namespace engine {

class SampleStream {
public:
    virtual ~SampleStream() = default;
    virtual int channels() const = 0;
    /// Writes the next `frames` frames (interleaved when stereo) to `out`. Returns the frames
    /// written: fewer than asked only where the sound ends.
    virtual std::size_t Read(int16_t* out, std::size_t frames) = 0;
};

}  // namespace engine
