#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A clickable element: raises onClick when pressed and released over it while interactable.
/// Put it on an object with an Image (the hit area and target graphic).
class Button : public Selectable {
public:
    Event<> onClick;

protected:
    void Press() override { onClick.Raise(); }
};

}  // namespace engine
