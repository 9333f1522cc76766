/*
 * Turns a scene number and a dialog name into a screen that is ready to look at. OpenScreen checks
 * both arguments first, then writes the requested progress, loads the scene and runs the name's
 * entry from Table. An entry runs at once or through a DelayedDialog, a throwaway object that
 * counts frames, and some entries queue a second step the same way with Later. Entries use
 * DialogController::instance without testing it, so their callers test it first.
 */
#include "ui/screens/OpenScreen.h"

#include <functional>
#include <iostream>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "meta/progress/LevelController.h"
#include "ui/screens/AppQuit.h"
#include "ui/screens/CompleteDialog.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/GameScenes.h"
#include "ui/screens/ShopDialog.h"
#include "ui/screens/VideoBack.h"
#include "services/ads/CUtilsAds.h"

namespace {

void Show(DialogType t) { DialogController::instance->ShowDialog(t, DialogShow::REPLACE_CURRENT); }

// Fills in the result before showing the dialog, with fixed sample figures: a win has 3 stars and
// 4280 points, a loss no stars and 960 points. The level is whatever LevelController holds as
// current.
void Complete(bool win) {
    auto* d = DialogController::instance->GetDialog<CompleteDialog>(DialogType::Complete);
    if (!d) return;
    d->isWin = win;
    d->level = LevelController::GetCurrentLevel();
    d->numStars = win ? 3 : 0;
    d->score = win ? 4280 : 960;
    DialogController::instance->ShowDialog(d, DialogShow::REPLACE_CURRENT);
}

// Runs `show` once the scene has stepped `frames` times.
class DelayedDialog : public engine::Component {
public:
    int frames = 0;
    std::function<void()> show;
    void Update() override {
        // The count drops before the test, so 45 runs the step on the 45th Update, while 0 and 1
        // both run it on the first.
        if (--frames > 0) return;
        if (DialogController::instance) show();
        // The object goes whether or not the step ran, so a step runs at most once and is dropped
        // when no controller exists at that moment.
        scene().Destroy(gameObject());
    }
};

// Runs `then` `frames` frames from now (the services' cards wait for their loads).
void Later(int frames, std::function<void()> then) {
    auto& d = engine::SceneManager::scene().CreateObject("delayedStep").AddComponent<DelayedDialog>();
    d.frames = frames;
    d.show = std::move(then);
}

void OpenShopOnRubies() {
    if (auto* s = DialogController::instance->GetDialog<ShopDialog>(DialogType::Shop)) {
        s->SetTab(1);
        DialogController::instance->ShowDialog(s, DialogShow::REPLACE_CURRENT);
    }
}

const std::map<std::string, std::function<void()>>& Table() {
    static const std::map<std::string, std::function<void()>> t = {
        {"quit", [] { Show(DialogType::QuitGame); }},
        {"promote", [] { Show(DialogType::PromoteQuit); }},
        {"pause", [] { Show(DialogType::Pause); }},
        {"shop", [] { Show(DialogType::Shop); }},
        {"shop-rubies", OpenShopOnRubies},
        // The services' own cards, as a player meets them: the continue offer's video playing,
        // the test store asking about the no-ads pack, an interstitial.
        {"promote-video",
         [] {
             Show(DialogType::PromoteQuit);
             // This countdown starts when the entry itself runs, so it adds to OpenScreen's own
             // delay: with afterFrames at 100, the video is asked for about 145 frames in.
             Later(45, [] {
                 if (VideoBack::instance) VideoBack::instance->WatchVideo();
             });
         }},
        {"shop-buy",
         [] {
             OpenShopOnRubies();
             Later(30, [] {
                 // The cast gives null when the current dialog is not the shop, for example after
                 // it was replaced during the 30 frames, and then nothing is bought.
                 if (auto* s = dynamic_cast<ShopDialog*>(DialogController::instance->current.get())) s->BuyProduct(4);
             });
         }},
        {"interstitial", [] { Later(45, [] { CUtils::ShowInterstitialAd(); }); }},
        {"rate", [] { Show(DialogType::Rate); }},
        {"ok", [] { DialogController::instance->ShowOkDialog("Notice", "Your progress is saved.", {}, DialogShow::REPLACE_CURRENT); }},
        {"replay",
         [] {
             DialogController::instance->ShowYesNoDialog("Replay", "Do you want to replay the game?", {}, {},
                                                         DialogShow::REPLACE_CURRENT);
         }},
        {"complete-win", [] { Complete(true); }},
        {"complete-fail", [] { Complete(false); }},
    };
    return t;
}

}  // namespace

const std::vector<std::string>& ScreenDialogNames() {
    // Built once from the table's own keys, so the list cannot drift from what OpenScreen accepts;
    // the map keeps it in alphabetical order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& [k, v] : Table()) n.push_back(k);
        return n;
    }();
    return names;
}

bool OpenScreen(int scene, const std::string& dialog, int unlocked, int afterFrames) {
    if (scene < SCENE_HOME || scene > SCENE_PLAY) {
        std::cerr << "--scene " << scene << ": use 0 (home), 1 (map) or 2 (play).\n";
        return false;
    }
    // An empty name has no entry, so `it` stays at the end and later means "no dialog"; only a
    // non-empty name that is missing is an error. Both checks come before the stored progress is
    // touched, so a mistyped argument changes nothing.
    auto it = Table().find(dialog);
    if (!dialog.empty() && it == Table().end()) {
        std::cerr << "--dialog " << dialog << ": unknown; use one of";
        for (auto& n : ScreenDialogNames()) std::cerr << ' ' << n;
        std::cerr << ".\n";
        return false;
    }
    if (unlocked > 0) {
        LevelController::SetUnlockLevel(unlocked);
        // Varies the stars in a repeating 2, 3, 1: level 1 gives 1 + 7 % 3 = 2, level 2 gives 1 +
        // 14 % 3 = 3, level 3 gives 1 + 21 % 3 = 1. The last open level itself is given none.
        for (int l = 1; l < unlocked; ++l) LevelController::SetNumStar(l, 1 + (l * 7) % 3);
    }
    RegisterGameScenes();
    engine::SceneManager::LoadScene(scene);
    // Applied now rather than left pending, because the lines below need the new scene and its
    // DialogController.
    engine::SceneManager::ApplyPendingLoad();
    if (it == Table().end()) return true;
    if (afterFrames > 0) {
        auto& d = engine::SceneManager::scene().CreateObject("delayedDialog").AddComponent<DelayedDialog>();
        d.frames = afterFrames;
        d.show = it->second;
    } else if (DialogController::instance) {
        it->second();
    }
    return true;
}
