#include "game/shooter/ScoreNumber.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/shooter/CProgress.h"
#include "engine/ui/Text.h"

ScoreNumber* ScoreNumber::instance = nullptr;

void ScoreNumber::SetNumber(int value) {
    score = value;
    if (auto* t = gameObject().GetComponent<engine::Text>()) t->SetText(std::to_string(value));
}

void ScoreNumber::AddScore(int value) {
    SetNumber(score + value);
    if (progress) progress->Current(progress->Current() + static_cast<float>(value));
}
