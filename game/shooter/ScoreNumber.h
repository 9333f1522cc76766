#pragma once
// The score counter: all score goes through AddScore, which also feeds the star bar.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CProgress;

class ScoreNumber : public engine::Component {
public:
    static ScoreNumber* instance;

    engine::Ref<CProgress> progress;

    /// The score (the figure shown rolls up to it).
    int score = 0;

    int Number() const { return score; }
    /// The figure on the text this frame: on its way to `score`.
    int Shown() const { return shown_; }
    /// Stores the score and shows it at once on this object's text, if any.
    void SetNumber(int value);
    /// `value` may be negative. The shown figure rolls to the new score within about half a
    /// second, and the text swells once as it grows.
    void AddScore(int value);

    void Awake() override { instance = this; }
    void Start() override { SetNumber(0); }
    void Update() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    void Show(int value);
    int shown_ = 0;
    int frames_ = 0;
    float rollFrom_ = 0, rollTime_ = 1, pulse_ = 0;
};
