#pragma once
// The ruby pickup: a gem on the board that bursts when a ball touches it and credits 1 to 4
// rubies. `flag` decides whether pickups show in a level: the map sets it when a level is chosen
// (true for the newest level, false for a replay), and each pickup taken turns it over.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class GameObject;
class Scene;
class SkeletonAnimation;
}  // namespace engine

class RubyIncrease : public engine::Component {
public:
    static inline bool flag = true;
    /// The pickup created last; cleared when it goes.
    static inline RubyIncrease* instance = nullptr;
    /// Seconds of each animation.
    static constexpr float IDLE_TIME = 1.4f, BURST_TIME = 0.2f;

    engine::Ref<engine::SkeletonAnimation> skeletoAnimation;
    /// The rubies this pickup gave, 0 until taken.
    int x = 0;

    /// A pickup at `at` from the play scene's template (bosses show theirs through this).
    /// Returns null when the scene has no template.
    static RubyIncrease* Create(engine::Scene& scene, engine::Vector3 at);
    /// The template: the gem, its volume (tag "Ruby"), its animations and their drawing.
    static engine::Template MakeTemplate(float size);
    static std::string BurstName(int rubies) { return "bomb" + std::to_string(rubies); }

    void Awake() override { instance = this; }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    bool taken_ = false;
};
