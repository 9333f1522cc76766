#pragma once
// Sizes its rectangle to the interface camera's fitted area (or the whole visible area) and
// follows every refit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/Event.h"

namespace engine {
class RectTransform;
}
class UICamera;

class CanvasRefiner : public engine::Component {
public:
    bool isFullScreen = false;
    engine::Ref<engine::RectTransform> tr;

    void Start() override;
    void OnSceneLoaded(int sceneIndex) override;
    void OnDestroy() override;
    void Refine();

private:
    void Follow();
    engine::Ref<UICamera> followed_;
    Event<>::Handle subscription_ = 0;
};
