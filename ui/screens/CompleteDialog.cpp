/*
 * Start lays the dialog out from the result fields, so these must be filled before it runs, and
 * starts the star and score routines side by side. NextLevel stores the new level number before it
 * asks for the play scene, so that the scene starts with it.
 */
#include "ui/screens/CompleteDialog.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "services/ads/CUtilsAds.h"
#include "services/CExtension.h"
#include "engine/ui/RectTransform.h"
#include "game/shooter/RubyIncrease.h"
#include "meta/progress/LevelController.h"
#include "ui/screens/CUtilsScene.h"
#include "ui/screens/GameScenes.h"
#include "ui/screens/MyButton.h"

namespace {

engine::Routine StarAnimation(CompleteDialog* self) {
    co_await engine::Wait(0.7f);
    if (!self->starsAnim || self->numStars <= 0) co_return;
    // Any count above two plays "three".
    self->starsAnim->SetTrigger(self->numStars == 1 ? "one" : self->numStars == 2 ? "two" : "three");
}

engine::Routine ScoreAnimation(CompleteDialog* self) {
    co_await engine::Wait(0.4f);
    // Aims at about 52 steps: 5200 grows by 100 every 0.03 s, some 1.6 s in all. Scores below 52
    // divide to 0, and without the minimum of 1 the loop would never end.
    int step = std::max(1, self->score / 52);
    int shown = 0;
    while (shown < self->score) {
        // The cap makes the count end on the exact score: 105 goes up by 2 and finishes at 105,
        // not 106.
        shown = std::min(shown + step, self->score);
        if (self->scoreText) CExtension::SetText(*self->scoreText, std::to_string(shown));
        co_await engine::Wait(0.03f);
    }
    if (self->scoreAnim) self->scoreAnim->SetTrigger("animate");
}

}  // namespace

void CompleteDialog::NextLevel() {
    PlayButtonSound();
    const int nextLevel = level + 1;
    LevelController::SetCurrentLevel(nextLevel);
    // True only when the next level is at or past the unlock level: with 8 unlocked, going on to 8
    // sets it and going on to 5 clears it.
    RubyIncrease::flag = nextLevel >= LevelController::GetUnlockLevel();
    CUtils::LoadScene(SCENE_PLAY, true);
}

void CompleteDialog::Start() {
    // The base subscribes its close handler here, so this call must stay.
    Dialog::Start();
    if (isWin) StartRoutine(StarAnimation(this));
    StartRoutine(ScoreAnimation(this));
    if (complete) complete->SetActive(isWin);
    if (fail) fail->SetActive(!isWin);
    if (levelText) CExtension::SetText(*levelText, "Level " + std::to_string(level));
    // A win with a level after it offers it first; the replay and the map move below.
    const bool hasNext = isWin && level > 0 && level < CountLevelRecords();
    // Hidden after a loss, on the last level, and when the level was left at 0.
    if (next) next->SetActive(hasNext);
    if (hasNext) {
        for (auto* b : {replay.get(), map.get()}) {
            if (!b) continue;
            auto& r = engine::RectTransform::Of(*b);
            r.SetAnchoredPosition({r.anchoredPosition().x, -318});
            b->transform().SetLocalScale({0.82f, 0.82f, 1});
        }
    }
    CUtils::CountInterstitialMoment(adscount, 2);
}
