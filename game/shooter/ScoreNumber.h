#pragma once
#include "engine/core/Component.h"

/// The score counter: all score goes through AddScore.
class ScoreNumber : public engine::Component {
public:
    static ScoreNumber* instance;
    int score = 0;

    void AddScore(int value) { score += value; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
