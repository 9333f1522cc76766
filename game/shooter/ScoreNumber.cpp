#include "game/shooter/ScoreNumber.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "game/shooter/CProgress.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

ScoreNumber* ScoreNumber::instance = nullptr;

namespace {
constexpr float ROLL_TIME = 0.5f, PULSE_TIME = 0.25f, PULSE_SWELL = 0.22f;
}

void ScoreNumber::Show(int value) {
    shown_ = value;
    if (auto* t = gameObject().GetComponent<engine::Text>()) t->SetText(std::to_string(value));
}

void ScoreNumber::SetNumber(int value) {
    score = value;
    rollTime_ = ROLL_TIME;
    Show(value);
}

void ScoreNumber::AddScore(int value) {
    score += value;
    rollFrom_ = static_cast<float>(shown_);
    rollTime_ = 0;
    if (value > 0) pulse_ = PULSE_TIME;
    if (progress) progress->Current(progress->Current() + static_cast<float>(value));
}

void ScoreNumber::Update() {
    const float dt = engine::Time::deltaTime();
    // The figure and the swell change together every other frame: each change is a new text, or
    // a new size of it, to lay out, sample and draw, and both read the same at thirty a second.
    // The last figure and the end of the swell show at once.
    const bool step = ++frames_ % 2 == 0;
    if (shown_ != score) {
        rollTime_ = std::min(ROLL_TIME, rollTime_ + dt);
        const float t = rollTime_ / ROLL_TIME, eased = 1 - (1 - t) * (1 - t);
        if (t >= 1) Show(score);
        else if (step) Show(static_cast<int>(std::lround(rollFrom_ + (static_cast<float>(score) - rollFrom_) * eased)));
    }
    if (pulse_ > 0) {
        pulse_ = std::max(0.0f, pulse_ - dt);
        if (step || pulse_ == 0) {
            const float s = 1 + PULSE_SWELL * std::sin(3.14159f * (1 - pulse_ / PULSE_TIME));
            transform().SetLocalScale({s, s, 1});
        }
    }
}
