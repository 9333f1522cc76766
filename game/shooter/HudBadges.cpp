/*
 * Adds the header's level label, filled in when its component starts, and works out the top margin
 * from the screen's shape.
 */
#include "game/shooter/HudBadges.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/MainController.h"
#include "ui/screens/Widgets.h"

namespace {

// The level is known once the flow has set up: by the first frame.
class LevelNumber : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    int level = 0;
    void Start() override {
        // The level passed in stays when there is no controller or its level is not yet positive.
        if (MainController::instance && MainController::instance->level > 0) level = MainController::instance->level;
        if (text) text->SetText("Level " + std::to_string(level));
    }
};

}  // namespace

void AddLevelNumber(engine::GameObject& header, int level, float x, float y) {
    auto& t = Widgets::Label(header, "", x, y, 24, 140);
    t.gameObject().SetName("LevelNumber");
    t.color = {0.85f, 0.8f, 1, 1};
    auto& n = t.gameObject().AddComponent<LevelNumber>();
    n.level = level;
    n.text = t;
}

float SafeTopInset(int w, int h) {
    if (w <= 0) return 0;
    const float aspect = static_cast<float>(h) / static_cast<float>(w);
    // 1080 × 2400 gives 2.22 and a margin of 0.32; 1080 × 2160 gives exactly 2 and none.
    return aspect > 2.0f ? 0.32f : 0;
}
