#pragma once
// Darkens the screen behind the dialogs, and takes the presses meant for what lies below, while
// any dialog of the scene's controller is open.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
class DialogController;

class DialogOverlay : public engine::Component {
public:
    engine::Ref<engine::Image> overlay;

    void Awake() override;
    void Start() override;
    void OnSceneLoaded(int sceneIndex) override;
    void OnDestroy() override;

private:
    void Show(bool on);
    engine::Ref<DialogController> controller_;
    uint64_t opened_ = 0, closed_ = 0;
};
