#pragma once
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

/// Base component with the destroy-if-present shortcut.
class CBehaviour : public engine::Component {
public:
    /// Destroys the object of `t` (at the end of the frame); null does nothing.
    static void DestroyIfExist(engine::Transform* t);
};
