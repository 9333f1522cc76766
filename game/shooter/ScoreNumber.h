#pragma once
// The score counter: all score goes through AddScore, which also feeds the star bar.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CProgress;

class ScoreNumber : public engine::Component {
public:
    static ScoreNumber* instance;

    engine::Ref<CProgress> progress;

    /// The score shown.
    int score = 0;

    int Number() const { return score; }
    /// Stores the score and shows it on this object's text, if any.
    void SetNumber(int value);
    /// `value` may be negative.
    void AddScore(int value);

    void Awake() override { instance = this; }
    void Start() override { SetNumber(0); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
