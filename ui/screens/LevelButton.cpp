/*
 * Sets up one map button from its place among its siblings and the saved progress, then plays its
 * part of the celebration after a win. Start reads the level number, the unlock level and
 * RecentWin; the button of the won level drops in its new stars, while the next button, on its own
 * timing, pops open. Both work out their delays from the same RecentWin values, so the two run in
 * sequence without talking to each other. A click stores the level and loads the play scene.
 */
#include "ui/screens/LevelButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/shooter/RubyIncrease.h"
#include "meta/progress/LevelController.h"
#include "ui/screens/CButton.h"
#include "ui/screens/CUtilsScene.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tween.h"
#include "meta/progress/RecentWin.h"
#include "services/Timer.h"
#include "services/audio/Sound.h"

#include <algorithm>
#include <cmath>

void LevelButton::Awake() { instance = this; }

void LevelButton::Start() {
    // The sibling position is the level number: the first child is level 1, so reordering the
    // children renumbers the levels. Without a parent it is level 1.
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
        // A count outside 1 to 3 lights no star; 2 lights star1 and star2.
        if (star1) star1->SetActive(n >= 1 && n <= 3);
        if (star2) star2->SetActive(n >= 2 && n <= 3);
        if (star3) star3->SetActive(n == 3);
    }
    const RecentWin& win = RecentWin::Get();
    const bool celebrateStars = win.pending && level == win.level && win.starsNow > win.starsBefore;
    const bool celebrateUnlock = win.pending && win.unlockedNext && level == win.level + 1 && level == u;
    if (level == u) {
        // When the unlock is celebrated, the glow waits until Unlock's pop has finished.
        if (!celebrateUnlock) AddEffect();
        RubyIncrease::flag = false;
    }
    if (celebrateStars) LandStars(win.starsBefore, win.starsNow);
    // Starts just after the last star has landed: for two new stars the second runs from 0.8 to
    // 1.25 s and the unlock begins at 0.5 + 0.6 + 0.2 = 1.3 s. With no new star one gap is still
    // counted, giving 1.0 s.
    if (celebrateUnlock) Unlock(LANDING_DELAY + STAR_GAP * static_cast<float>(std::max(1, win.starsNow - win.starsBefore)) + 0.2f);
}

void LevelButton::AddEffect() {
    // The effect check keeps a second call from stacking another glow on the button.
    if (!starEffect || effect) return;
    auto pos = transform().position();
    auto& fx = scene().Instantiate(starEffect, {pos.x, pos.y, pos.z - 1}, {}, &transform());
    effect = fx;
}

// The stars just won drop in one after another: each starts large and falls into its slot.
void LevelButton::LandStars(int before, int now) {
    engine::Ref<engine::GameObject> slots[3] = {star1, star2, star3};
    // The bounds keep k within the three slots; from 1 to 3 stars, slots 1 and 2 drop in and slot
    // 0 stays as it is.
    for (int k = std::max(0, before); k < std::min(3, now); ++k) {
        engine::GameObject* star = slots[k].get();
        if (!star) continue;
        // Start has already activated the star, so it is shrunk to almost nothing until its delay
        // is over.
        star->transform().SetLocalScale({0.01f, 0.01f, 1});
        engine::Ref<engine::GameObject> ref(star);
        // The scale falls from 3.0 to 0.8 at t = 0.7, where both formulas meet, then eases up to
        // 1.0.
        engine::Tweens::Value(0, 1, 0.45f, [ref](float t) {
            if (!ref) return;
            // Swoops in three times its size, lands with a small bounce.
            const float s = t < 0.7f ? 3.0f - 2.2f * (t / 0.7f) : 0.8f + 0.2f * std::sin((t - 0.7f) / 0.3f * 1.5708f);
            ref->transform().SetLocalScale({s, s, 1});
        }, star).SetDelay(LANDING_DELAY + STAR_GAP * static_cast<float>(k - before));
    }
}

// The next level looks locked at first, then pops open and starts to glow.
void LevelButton::Unlock(float delay) {
    auto* cb = gameObject().GetComponent<CButton>();
    if (cb) cb->SetActiveSprite(false);
    engine::Ref<LevelButton> self(this);
    // Half a sine wave: the scale goes from 1 to 1.3 at the midpoint and back.
    engine::Tweens::Value(0, 1, 0.4f, [self](float t) {
        if (!self) return;
        const float s = 1 + 0.3f * std::sin(t * 3.14159f);
        self->transform().SetLocalScale({s, s, 1});
    }, &gameObject())
        .SetDelay(delay)
        .OnComplete([self] {
            if (!self) return;
            self->transform().SetLocalScale({1, 1, 1});
            self->AddEffect();
        });
    // The open sprite and the sound come 0.12 s into the 0.4 s pop, while the button is still
    // growing.
    Timer::Schedule(*this, delay + 0.12f, [self] {
        if (!self) return;
        if (auto* c = self->gameObject().GetComponent<CButton>()) c->SetActiveSprite(true);
        if (Sound::instance) Sound::instance->Play(Sound::Others::booter, 0.6f);
    });
}

void LevelButton::OnClick() {
    LevelController::SetCurrentLevel(level);
    CUtils::LoadScene(2, true);
    // True when the newest open level is played, false for a replay of an earlier one.
    RubyIncrease::flag = level >= LevelController::GetUnlockLevel();
}
