#pragma once
// ADSR envelope, stepped once per sample. Attack is linear; decay and release are exponential and
// reach within 0.1 % of their target in the given time, which is where a voice may end unheard.

namespace engine::synth {

struct Adsr {
    float attack = 0.005f;   ///< seconds from 0 to the peak
    float decay = 0.1f;      ///< seconds from the peak to the sustain level
    float sustain = 1.f;     ///< level held while the note is down (0 for percussive sounds)
    float release = 0.05f;   ///< seconds to silence once the note is let go
};

class Envelope {
public:
    Envelope(const Adsr& shape, float sampleRate);
    float Next();
    /// The note is let go: the level falls from wherever it is.
    void Release() { stage_ = Stage::Release; }
    float level() const { return level_; }

private:
    enum class Stage { Attack, Decay, Release };
    Stage stage_ = Stage::Attack;
    float level_ = 0.f;
    float attackStep_;
    float decayCoef_;
    float releaseCoef_;
    float sustain_;
};

}  // namespace engine::synth
