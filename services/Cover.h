#pragma once
// Four masking bars that hide whatever lies outside the interface camera's fitted area; a bar
// is shown only while there is a gap on its axis.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/Event.h"

namespace engine {
class RectTransform;
}
class UICamera;

class Cover : public engine::Component {
public:
    engine::Ref<engine::RectTransform> left, right, above, below;

    void Start() override;
    void OnSceneLoaded(int sceneIndex) override;
    void OnDestroy() override;
    void Resize();

private:
    void Follow();
    engine::Ref<UICamera> followed_;
    Event<>::Handle subscription_ = 0;
};
