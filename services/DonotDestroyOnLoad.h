#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// Keeper of the persistent service object: the first one survives every scene load, any later
/// copy destroys its own object.
class DonotDestroyOnLoad : public engine::Component {
public:
    static inline engine::Ref<DonotDestroyOnLoad> instance;

    void Awake() override;
};
