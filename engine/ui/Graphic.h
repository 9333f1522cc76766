#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace engine {


/// Something a canvas draws inside its RectTransform. A disabled Graphic is neither drawn nor hit.
class Graphic : public Component {
public:
    Color color = Color::white();
    /// Takes the pointer: the event system only hits raycast targets.
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    RectTransform& rectTransform() const;

    void Awake() override;
};

}  // namespace engine
