#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The home screen's keeper: the back key with no dialog up asks whether to quit.
class FirstSceneController : public engine::Component {
public:
    static inline engine::Ref<FirstSceneController> instance;
    /// Whether the cross-promotion has a promotion for the quit dialog; none is available
    /// until that feature is built.
    static inline std::function<bool()> hasQuitPromotion;

    void Awake() override;
    void Update() override;
};
