#pragma once
// The bar toward the level's target score, with a star lit at each threshold reached. A reached
// threshold stays reached when the score falls again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class CProgress : public engine::Component {
public:
    /// Star thresholds as fractions of the target score, in order.
    std::vector<float> targetsPercent;
    float maxProgress = 1000;
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::vector<bool> reachTargets;
    /// The bar's fill, pivoted on its left edge; its width follows the score.
    engine::Ref<engine::RectTransform> rectransform;
    float maxWidth = 0;
    /// The fill's current width (maxWidth when full).
    float width = 0;

    float Current() const { return current_; }
    void Current(float value);
    void OnReachTarget(int target);
    /// Number of thresholds reached: the level's stars.
    int GetReachedTarget() const;
    /// Thresholds a score of `score` reaches.
    int TargetsReachedAt(float score) const;

    void Start() override;

private:
    void UpdateBar();
    float current_ = 0;
};
