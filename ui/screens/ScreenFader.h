#pragma once
// Fades the screen out, loads the next scene and fades it in again. The fader lives on a
// persistent object, so after a faded load it is still in "ScreenFader_Out" and fades the new
// scene in; a scene loaded without it stays as it is.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class ScreenFader : public engine::Component {
public:
    static inline engine::Ref<ScreenFader> instance;
    static constexpr float DURATION = 0.37f;

    engine::Ref<engine::Animator> anim;
    /// The full-screen cover that blocks input while enabled.
    engine::Ref<engine::Image> blocker;

    void Awake() override;
    void OnSceneLoaded(int sceneIndex) override;

    void FadeOut(std::function<void()> onComplete = {});
    void FadeIn(std::function<void()> onComplete = {});
    /// A second request while the screen fades out toward a load is ignored: the first one wins.
    void GotoScene(int sceneIndex);

    bool blocking() const;

private:
    bool loadPending_ = false;
};
