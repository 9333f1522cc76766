#pragma once
#include <cstdint>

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

    /// What the painter draws it as, known without a cast for every element of every frame.
    enum class Kind : uint8_t { Other, Image, Text };
    Kind kind() const { return kind_; }

protected:
    Graphic() = default;
    explicit Graphic(Kind kind) : kind_(kind) {}

private:
    Kind kind_ = Kind::Other;
};

}  // namespace engine
