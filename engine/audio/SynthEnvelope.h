#pragma once
// ADSR envelope, stepped once per sample. Attack is linear; decay and release are exponential and
// reach within 0.1 % of their target in the given time, which is where a voice may end unheard.
// Next is inline: a voice steps it in its loop with the level in a register.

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
    float Next() {
        switch (stage_) {
        case Stage::Attack:
            level_ += attackStep_;
            if (level_ >= 1.f) {
                level_ = 1.f;
                stage_ = Stage::Decay;
            }
            break;
        case Stage::Decay: level_ = sustain_ + (level_ - sustain_) * decayCoef_; break;
        case Stage::Release: level_ *= releaseCoef_; break;
        }
        return level_;
    }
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
