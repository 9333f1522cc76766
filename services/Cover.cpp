/*
 * Works out how much of the virtual area the interface camera's fitted area leaves uncovered and
 * hands each axis's share to the two bars on that axis. Follow does this at start and after a
 * scene load, then moves the subscription to the current camera, so that later size changes reach
 * Resize as well.
 */
#include "services/Cover.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "services/UICamera.h"

namespace {

// Gaps this small are rounding, not bars.
constexpr float kMinGap = 0.0001f;

void SizeSideBar(engine::RectTransform* bar, float gap, bool active, float fallback) {
    // A bar that was not assigned is skipped, so a cover may have fewer than four.
    if (!bar) return;
    bar->gameObject().SetActive(active);
    bar->SetSize({gap > bar->width() ? gap : fallback, bar->height()});
}

void SizeTopBar(engine::RectTransform* bar, float gap, bool active, float fallback) {
    if (!bar) return;
    bar->gameObject().SetActive(active);
    bar->SetSize({bar->width(), gap > bar->height() ? gap : fallback});
}

}  // namespace

void Cover::Start() { Follow(); }

void Cover::OnSceneLoaded(int) { Follow(); }

void Cover::Follow() {
    Resize();
    if (UICamera* old = followed_.get()) old->onScreenSizeChanged.Unsubscribe(subscription_);
    followed_ = UICamera::instance;
    if (UICamera* cam = followed_.get()) subscription_ = cam->onScreenSizeChanged.Subscribe([this] { Resize(); });
}

void Cover::Resize() {
    UICamera* cam = UICamera::instance.get();
    if (!cam) return;
    // The leftover is split evenly between opposite bars: a virtual width of 1280 and a camera
    // width of 5 give (1280 - 1000) / 2 = 140 for each. A zero or negative result hides the pair.
    const float sideGap = (cam->virtualWidth - 200 * cam->GetWidth()) / 2;
    const float topGap = (cam->virtualHeight - 200 * cam->GetHeight()) / 2;
    const bool sides = sideGap > kMinGap, tops = topGap > kMinGap;
    const float sideFallback = cam->landscape ? 400.f : 800.f;
    const float topFallback = cam->landscape ? 800.f : 400.f;
    SizeSideBar(left.get(), sideGap, sides, sideFallback);
    SizeSideBar(right.get(), sideGap, sides, sideFallback);
    SizeTopBar(above.get(), topGap, tops, topFallback);
    SizeTopBar(below.get(), topGap, tops, topFallback);
}

void Cover::OnDestroy() {
    if (UICamera* cam = followed_.get()) cam->onScreenSizeChanged.Unsubscribe(subscription_);
}
