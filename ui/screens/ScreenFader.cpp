#include "ui/screens/ScreenFader.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "services/Timer.h"
#include "ui/screens/CUtilsScene.h"

void ScreenFader::Awake() {
    instance = this;
    if (!anim) anim = gameObject().GetComponent<engine::Animator>();
}

void ScreenFader::OnSceneLoaded(int /*sceneIndex*/) {
    if (anim && anim->IsInState("ScreenFader_Out")) FadeIn();
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
    if (anim) anim->SetTrigger("fade_out");
    if (blocker) blocker->enabled = true;
    Timer::Schedule(*this, DURATION, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
    if (anim) anim->SetTrigger("fade_in");
    engine::Ref<engine::Image> b = blocker;
    Timer::Schedule(*this, DURATION, [b, onComplete = std::move(onComplete)] {
        if (b) b->enabled = false;
        if (onComplete) onComplete();
    });
}

void ScreenFader::GotoScene(int sceneIndex) {
    // The fader outlives the scene, and so would a second pending load: the new scene would be
    // loaded twice, the second time while its fade-in runs, and stay dark and blocked.
    if (loadPending_) return;
    loadPending_ = true;
    engine::Ref<ScreenFader> self(this);
    FadeOut([self, sceneIndex] {
        if (self) self->loadPending_ = false;
        CUtils::DoLoadScene(sceneIndex);
    });
}

bool ScreenFader::blocking() const { return blocker && blocker->enabled; }
