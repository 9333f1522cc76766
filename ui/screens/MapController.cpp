/*
 * Opens the map at the newest unlocked level and keeps the scroll valid when the screen size
 * changes. Awake reads the unlock level, scrolls and subscribes to the camera; Start may then show
 * the rate dialog. Scroll values are zero or negative, since the content moves down to reveal
 * higher levels.
 */
#include "ui/screens/MapController.h"

#include "meta/progress/RecentWin.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "meta/progress/LevelController.h"
#include "services/CUtilsPrefs.h"
#include "services/UICamera.h"
#include "game/shooter/QuillonUtils.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/ShopDialog.h"

float MapController::ViewHalfHeight() const { return UICamera::instance ? UICamera::instance->GetHeight() : 6.4f; }

float MapController::ScrollTarget(float h, float y, float contentH) {
    // A button y px above the content's bottom ends up 60 * h above the view's bottom, 30% of its
    // height of 200 * h. With h = 6.4, y = 1000 and 5000 px of content: 384 - 1000 = -616, within
    // -3720 to 0. Content shorter than the view gives 0.
    return std::clamp(60 * h - y, std::min(0.f, 200 * h - contentH), 0.f);
}

float MapController::ClampScroll(float y) const {
    return std::clamp(y, std::min(0.f, 200 * ViewHalfHeight() - contentHeight), 0.f);
}

bool MapController::ShouldAskForRating(int u) {
    if (CUtils::IsGameRated()) return false;
    // Asks at 6, 10, 15, 20 and so on.
    if (!(u == 6 || (u > 6 && u % 5 == 0))) return false;
    return CUtils::GetCurrentTime() - Quillon::Utils::GetAskRateTime() > 1800;
}

void MapController::Awake() {
    BaseController::Awake();
    unlockLevel = LevelController::GetUnlockLevel();
    // Needs unlockLevel, read just above.
    ScrollToNewest();
    // Kept so that OnDestroy unsubscribes from the same camera, even if the instance has changed
    // by then.
    camera_ = UICamera::instance;
    if (UICamera* cam = camera_.get()) {
        engine::Ref<MapController> self(this);
        refit_ = cam->onScreenSizeChanged.Subscribe([self] {
            if (self) self->OnRefit();
        });
    }
}

void MapController::OnDestroy() {
    RecentWin::Clear();  // celebrated once, on the map the win came back to
    if (UICamera* cam = camera_.get()) cam->onScreenSizeChanged.Unsubscribe(refit_);
}

void MapController::OnRefit() {
    if (!content) return;
    // An untouched map follows the newest level; a dragged one keeps its place, moved only as far
    // as the new range demands.
    if (!scrolledByHand) return ScrollToNewest();
    auto p = content->anchoredPosition();
    content->SetAnchoredPosition({p.x, ClampScroll(p.y)});
}

void MapController::ScrollToNewest() {
    if (!levelButtons || !content) return;
    int n = levelButtons->transform().childCount();
    if (n == 0) return;
    // An unlock level past the last button scrolls to the last one.
    int target = std::clamp(unlockLevel - 1, 0, n - 1);
    float y = levelButtons->transform().GetChild(target)->localPosition().y * 100;
    content->SetAnchoredPosition({0, ScrollTarget(ViewHalfHeight(), y, contentHeight)});
}

void MapController::Start() {
    BaseController::Start();
    if (ShouldAskForRating(unlockLevel) && DialogController::instance)
        DialogController::instance->ShowDialog(DialogType::Rate, DialogShow::REPLACE_CURRENT);
}

void MapController::OpenShop() {
    if (!DialogController::instance) return;
    auto* shop = DialogController::instance->GetDialog<ShopDialog>(DialogType::Shop);
    if (!shop) return;
    // The tab is chosen before the dialog is shown.
    shop->SetTab(0);
    DialogController::instance->ShowDialog(shop, DialogShow::REPLACE_CURRENT);
}
