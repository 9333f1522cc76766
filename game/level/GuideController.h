#pragma once
// Finds the scene's guide panels by type and shows or finishes them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/Guide.h"

class GuideController : public engine::Component {
public:
    static GuideController* instance;

    /// As last refreshed by Show or Done.
    std::vector<engine::Ref<Guide>> guides;

    /// Shows every guide of `type`, whether or not it was seen before.
    void Show(Guide::Type type);
    /// Whether the first guide of `type`, in the list as last refreshed, has its panel up.
    bool IsShowing(Guide::Type type) const;
    void Done(Guide::Type type);
    /// Moves every guide's panel to `at` (world units), keeping its depth.
    void PlaceAt(engine::Vector2 at);

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    void Refresh();
};
