#include "ui/screens/CompleteDialog.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "services/ads/CUtilsAds.h"
#include "services/CExtension.h"

namespace {

engine::Routine StarAnimation(CompleteDialog* self) {
    co_await engine::Wait(0.7f);
    if (!self->starsAnim || self->numStars <= 0) co_return;
    self->starsAnim->SetTrigger(self->numStars == 1 ? "one" : self->numStars == 2 ? "two" : "three");
}

engine::Routine ScoreAnimation(CompleteDialog* self) {
    co_await engine::Wait(0.4f);
    int step = std::max(1, self->score / 52);
    int shown = 0;
    while (shown < self->score) {
        shown = std::min(shown + step, self->score);
        if (self->scoreText) CExtension::SetText(*self->scoreText, std::to_string(shown));
        co_await engine::Wait(0.03f);
    }
    if (self->scoreAnim) self->scoreAnim->SetTrigger("animate");
}

}  // namespace

void CompleteDialog::Start() {
    Dialog::Start();
    if (isWin) StartRoutine(StarAnimation(this));
    StartRoutine(ScoreAnimation(this));
    if (complete) complete->SetActive(isWin);
    if (fail) fail->SetActive(!isWin);
    CUtils::CountInterstitialMoment(adscount, 2);
}
