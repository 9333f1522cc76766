/*
 * Scales a bar's fill to the score and lights a star when a threshold is first met. Score changes
 * pass through UpdateBar, which latches thresholds in `reachTargets`; the star count is read from
 * there.
 */
#include "game/shooter/CProgress.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The fill must still have its full width here, as that becomes `maxWidth`. A score set earlier is
// dropped.
void CProgress::Start() {
    if (!rectransform) rectransform = gameObject().GetComponent<engine::RectTransform>();
    if (rectransform) maxWidth = rectransform->width();
    reachTargets.assign(targetsPercent.size(), false);
    current_ = 0;
    UpdateBar();
}

void CProgress::Current(float value) {
    current_ = value;
    UpdateBar();
}

void CProgress::UpdateBar() {
    if (maxProgress == 0) return;
    float f = std::clamp(current_ / maxProgress, 0.0f, 1.0f);
    width = f * maxWidth;
    if (rectransform) {
        rectransform->SetSize(width, rectransform->height());
        // Hides the picture when the fill is half a unit wide or less.
        if (auto* image = rectransform->gameObject().GetComponent<engine::Image>()) image->enabled = width > 0.5f;
    }
    if (reachTargets.size() < targetsPercent.size()) reachTargets.resize(targetsPercent.size(), false);
    for (size_t i = 0; i < targetsPercent.size(); ++i) {
        // With a maximum of 1000, a score of 600 latches 0.5 but not 0.7.
        if (!reachTargets[i] && targetsPercent[i] <= f) {
            OnReachTarget(static_cast<int>(i));
            reachTargets[i] = true;
        }
    }
}

// Tests a hypothetical score without latching anything or lighting stars.
int CProgress::TargetsReachedAt(float score) const {
    if (maxProgress == 0) return 0;
    const float f = std::clamp(score / maxProgress, 0.0f, 1.0f);
    return static_cast<int>(std::count_if(targetsPercent.begin(), targetsPercent.end(), [f](float p) { return p <= f; }));
}

void CProgress::OnReachTarget(int target) {
    if (target >= 0 && target < static_cast<int>(stars.size()) && stars[target]) stars[target]->SetActive(true);
}

int CProgress::GetReachedTarget() const {
    return static_cast<int>(std::count(reachTargets.begin(), reachTargets.end(), true));
}
