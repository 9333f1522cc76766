#include "game/shooter/HudBadges.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/MainController.h"
#include "meta/progress/CurrencyController.h"
#include "ui/screens/Widgets.h"
#include "ui/screens/art/ScreenArt.h"

namespace {

// Keeps the badge texts true: the level once play has started, the rubies on every change.
class HudBadges : public engine::Component {
public:
    engine::Ref<engine::Text> levelText, rubyText;
    int level = 0;
    void Start() override {
        if (MainController::instance && MainController::instance->level > 0) level = MainController::instance->level;
        if (levelText) levelText->SetText("Level " + std::to_string(level));
        ShowRubies();
        engine::Ref<HudBadges> self(this);
        handle_ = CurrencyController::onBalanceChanged.Subscribe([self] {
            if (self) self->ShowRubies();
        });
    }
    void OnDestroy() override { CurrencyController::onBalanceChanged.Unsubscribe(handle_); }
    void ShowRubies() {
        if (rubyText) rubyText->SetText(std::to_string(CurrencyController::GetBalance()));
    }

private:
    uint64_t handle_ = 0;
};

}  // namespace

void AddLevelAndRubies(engine::GameObject& header, int level, float x, float rubyY, float levelY) {
    auto& rubies = Widgets::Node(header, "Rubies", x, rubyY, 130, 50);
    Widgets::Picture(rubies, ScreenArt::Ruby(40), -38, 0);
    auto& count = Widgets::Label(rubies, "", 18, 0, 30, 90);
    count.color = {1, 0.9f, 0.9f, 1};
    auto& lv = Widgets::Label(header, "", x, levelY, 24, 140);
    lv.gameObject().SetName("LevelNumber");
    lv.color = {0.85f, 0.8f, 1, 1};
    auto& b = header.AddComponent<HudBadges>();
    b.level = level;
    b.levelText = lv;
    b.rubyText = count;
}

float SafeTopInset(int w, int h) {
    if (w <= 0) return 0;
    const float aspect = static_cast<float>(h) / static_cast<float>(w);
    return aspect > 2.0f ? 0.32f : 0;
}
