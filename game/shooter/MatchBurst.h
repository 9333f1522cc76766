#pragma once
// The burst of a match: sparks in the balls' colour fly out from the group, more and farther
// the bigger the match; a big combo or chain reaction adds a shock ring, the combo count and a
// short, gentle camera shake. The layout is a fixed scatter, so no game randomness is spent.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SpriteRenderer;
}  // namespace engine

class MatchBurst : public engine::Component {
public:
    /// Sparks for a match of `balls` balls.
    static int SparksFor(int balls);
    /// A combo (explosions in a row: a chain reaction or shots that each match) from which the
    /// burst is big.
    static constexpr int BIG_COMBO = 2;
    /// A match from which the burst is big whatever the combo.
    static constexpr int BIG_MATCH = 6;

    /// A burst at `at` for `balls` balls of colour `colorIndex` (any value: the six wrap), as the
    /// `combo`th explosion in a row.
    static MatchBurst& Spawn(engine::Scene& scene, engine::Vector3 at, int colorIndex, int balls, int combo);

    int sparks() const { return static_cast<int>(sparks_.size()); }
    bool big() const { return big_; }

    void Update() override;

private:
    struct Spark {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Vector3 velocity;
        float size;
    };
    std::vector<Spark> sparks_;
    engine::Ref<engine::SpriteRenderer> ring_;
    float age_ = 0, life_ = 0.7f;
    bool big_ = false;
};

/// Shakes the board for a moment: a decaying wobble of what the main camera draws. The camera
/// itself stays, so aiming, hit tests and the interface are untouched.
class CameraShake : public engine::Component {
public:
    static void Shake(float amplitude, float seconds);
    bool shaking() const { return left_ > 0; }
    void LateUpdate() override;

private:
    float amplitude_ = 0, left_ = 0, length_ = 0;
    int held_ = 0;  // steps of this shake so far
};
