#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

/// Shared behaviour of Button and Toggle: takes the pointer, shows a pressed look (slightly
/// smaller and darker while pressed and over it, easing back on release) and a dimmed look when
/// not interactable. The looks animate on unscaled time, so they work while the game is paused.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerClickHandler {
public:
    bool interactable = true;
    /// The Graphic that shows the state; the one on this object when unset.
    Ref<Graphic> targetGraphic;
    float pressedScale = 0.94f;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.75f};
    /// Seconds to ease between looks.
    float fadeDuration = 0.08f;

    /// Interactable here and not switched off by a CanvasGroup above.
    bool IsInteractable() const;
    /// Pointer went down on it, is still held and still over it.
    bool isPressed() const { return down_ && inside_; }

    void Awake() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

protected:
    /// A click on an interactable selectable.
    virtual void Press() = 0;

private:
    void ApplyLook(float dt);
    bool down_ = false;
    bool inside_ = false;
    float press_ = 0;    // 0 released look .. 1 pressed look
    float disable_ = 0;  // 0 interactable .. 1 disabled look
};

}  // namespace engine
