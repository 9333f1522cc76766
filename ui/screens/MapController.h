#pragma once
// The level map: one button per level up a long scrolled road; it opens scrolled to the newest
// open level and is where the game asks for a rating.
#include "engine/core/Ref.h"
#include "ui/screens/BaseController.h"

class UICamera;

namespace engine {
class GameObject;
class RectTransform;
}

class MapController : public BaseController {
public:
    using BaseController::BaseController;

    /// Parent of the level buttons, in level order; positions in world units (100 px each).
    engine::Ref<engine::GameObject> levelButtons;
    /// The scrolled content, anchored at the bottom of the view.
    engine::Ref<engine::RectTransform> content;
    /// Height of the content in interface px.
    float contentHeight = 0;
    int unlockLevel = 1;
    /// Set once the player drags the map; from then on a refit only keeps the scroll in range.
    bool scrolledByHand = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OpenShop();
    /// Scrolls the content to the newest open level.
    void ScrollToNewest();

    /// The content's anchored y (interface px) that brings button `index` into view.
    static float ScrollTarget(float halfHeight, float buttonY, float contentHeight);
    /// Whether the rate dialog opens on a map entered with `unlockLevel`.
    static bool ShouldAskForRating(int unlockLevel);
    /// Keeps a dragged scroll within the content.
    float ClampScroll(float anchoredY) const;
    float ViewHalfHeight() const;

private:
    // A refit changes the visible height, and so where the newest level should sit.
    void OnRefit();
    engine::Ref<UICamera> camera_;
    uint64_t refit_ = 0;
};
