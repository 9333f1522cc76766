#include "ui/screens/FirstSceneController.h"

#include "engine/input/Input.h"
#include "meta/progress/CPlayerPrefs.h"
#include "ui/screens/DialogController.h"

void FirstSceneController::Awake() {
    instance = this;
    // The logic always steps at 60 frames per second; nothing to set for the frame rate.
    CPlayerPrefs::useRijndael(true);
}

void FirstSceneController::Update() {
    if (!engine::Input::BackKeyDown() || !DialogController::instance) return;
    if (DialogController::instance->IsDialogShowing()) return;
    bool promote = hasQuitPromotion && hasQuitPromotion();
    DialogController::instance->ShowDialog(promote ? DialogType::PromoteQuit : DialogType::QuitGame,
                                           DialogShow::REPLACE_CURRENT);
}
