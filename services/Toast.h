#pragma once
// Short messages shown one at a time near the bottom of the screen. Requests made while one is
// on screen wait in a first-in first-out queue; each hides through the animator bool "show"
// and takes 1 s to leave before the next one appears.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

class Toast : public engine::Component {
public:
    struct AToast {
        std::string msg;
        float time = 0;   // seconds on screen
    };

    static inline engine::Ref<Toast> instance;
    /// How long the hide animation is given before the next toast.
    static constexpr float HIDE_TIME = 1;

    engine::Ref<engine::RectTransform> backgroundTransform;
    engine::Ref<engine::RectTransform> messageTransform;
    bool isShowing = false;
    std::deque<AToast> queue;

    void ShowMessage(const std::string& msg, float time);
    void ShowOldestToast();
    void Show(const AToast& aToast);
    void SetMessage(const std::string& msg);
    void Hide();
    void CompleteHiding();

    /// The message on screen (or last shown).
    std::string currentMessage() const;

    void Awake() override;

    /// Builds the toast under `canvas`: a rounded dark panel with white text near the bottom,
    /// fading and sliding in and out.
    static Toast& Create(engine::Scene& scene, engine::Transform* canvas);

private:
    engine::Animator* animator() const;
};
