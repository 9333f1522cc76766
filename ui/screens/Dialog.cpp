/*
 * Runs a dialog from opening to destruction through its animator and events. Show and the animated
 * close both need the "Idle" state, and both ways of closing end in DoClose, which raises the
 * events around the destroy request.
 */
#include "ui/screens/Dialog.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "services/Timer.h"
#include "services/ads/CUtilsAds.h"

void Dialog::Awake() {
    if (!anim) anim = gameObject().GetComponent<engine::Animator>();
}

void Dialog::Start() {
    completeHandle_ = onDialogCompleteClosed.Subscribe([this] { OnDialogCompleteClosed(); });
}

void Dialog::Update() {
    if (engine::Input::BackKeyDown() && isShowing && dialogType != DialogType::Complete) OnBackKey();
}

bool Dialog::IsIdle() {
    info = anim ? anim->GetCurrentStateName(0) : std::string();
    return info == "Idle";
}

void Dialog::Show() {
    if (!anim || !IsIdle()) return;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    isShowing = true;
    anim->SetTrigger("show");
    onDialogOpened.Raise(this);
}

void Dialog::Close() {
    // Cleared before the animation starts, so a second Close during the hiding does nothing.
    if (!isShowing) return;
    isShowing = false;
    closing_ = true;
    // A dialog still opening is not in "Idle", so it closes at once without the animation.
    if (anim && IsIdle() && !hidingAnimation.empty()) {
        anim->SetTrigger("hide");
        Timer::Schedule(*this, anim->StateDuration(hidingAnimation), [this] { DoClose(); });
    } else {
        DoClose();
    }
    CUtils::CloseBannerBigAd();
}

void Dialog::Hide() {
    gameObject().SetActive(false);
    // Leaves closing_ alone: the dialog is only put aside, and Show can bring it back.
    isShowing = false;
}

void Dialog::DoClose() {
    closing_ = true;
    onDialogClosed.Raise(this);
    // The object must outlive this request for a moment, since the next line raises an event it
    // owns.
    engine::Destroy(gameObject());
    onDialogCompleteClosed.Raise();
}

void Dialog::OnDialogCompleteClosed() { onDialogCompleteClosed.Unsubscribe(completeHandle_); }
