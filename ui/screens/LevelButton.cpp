#include "ui/screens/LevelButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/shooter/RubyIncrease.h"
#include "meta/progress/LevelController.h"
#include "ui/screens/CButton.h"
#include "ui/screens/CUtilsScene.h"
#include "engine/ui/Text.h"

void LevelButton::Awake() { instance = this; }

void LevelButton::Start() {
    int index = 0;
    if (auto* parent = transform().parent()) {
        const auto& kids = parent->children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i] == &transform()) index = static_cast<int>(i);
    }
    level = index + 1;
    if (levelText) levelText->text = std::to_string(level);
    int u = LevelController::GetUnlockLevel();
    if (level > u) {
        if (auto* cb = gameObject().GetComponent<CButton>()) cb->SetActiveSprite(false);
    }
    if (level < u && stars) {
        stars->SetActive(true);
        int n = LevelController::GetNumStar(level, 1);
        if (star1) star1->SetActive(n >= 1 && n <= 3);
        if (star2) star2->SetActive(n >= 2 && n <= 3);
        if (star3) star3->SetActive(n == 3);
    }
    if (level == u) {
        if (starEffect) {
            auto pos = transform().position();
            auto& fx = scene().Instantiate(starEffect, {pos.x, pos.y, pos.z - 1}, {}, &transform());
            effect = fx;
        }
        RubyIncrease::flag = false;
    }
}

void LevelButton::OnClick() {
    LevelController::SetCurrentLevel(level);
    CUtils::LoadScene(2, true);
    RubyIncrease::flag = level >= LevelController::GetUnlockLevel();
}
