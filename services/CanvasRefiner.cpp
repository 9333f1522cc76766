/*
 * Sizes the object's rectangle from the current interface camera at start, after a scene load and
 * whenever that camera raises onScreenSizeChanged. Follow fetches the rectangle, refines it once
 * directly, then moves the subscription from the camera followed before to the current one. Refine
 * looks both up again on each call and leaves the size alone when either is gone.
 */
#include "services/CanvasRefiner.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "services/UICamera.h"

void CanvasRefiner::Start() {
    engine::KeepScreenOn();
    Follow();
}

void CanvasRefiner::OnSceneLoaded(int) { Follow(); }

void CanvasRefiner::Follow() {
    tr = engine::Ref<engine::RectTransform>(gameObject().GetComponent<engine::RectTransform>());
    Refine();
    // One subscription at a time: a scene load re-subscribes to the camera of the new scene.
    if (UICamera* old = followed_.get()) old->onScreenSizeChanged.Unsubscribe(subscription_);
    followed_ = UICamera::instance;
    if (UICamera* cam = followed_.get()) subscription_ = cam->onScreenSizeChanged.Subscribe([this] { Refine(); });
}

void CanvasRefiner::Refine() {
    UICamera* cam = UICamera::instance.get();
    engine::RectTransform* rect = tr.get();
    if (!cam || !rect) return;
    if (isFullScreen)
        rect->SetSize({cam->virtualWidth, cam->virtualHeight});
    else
        rect->SetSize({cam->GetWidth() * 200, cam->GetHeight() * 200});
}

void CanvasRefiner::OnDestroy() {
    // The callback captures this, so it must be removed before the component goes away.
    if (UICamera* cam = followed_.get()) cam->onScreenSizeChanged.Unsubscribe(subscription_);
}
