/*
 * Turns clicks and key presses into scene loads through CUtils. The clickable types play the click
 * sound through MyButton first, and the key-driven ones poll SceneTarget::KeyTriggered in Update.
 */
#include "ui/screens/SceneButtons.h"

#include "ui/screens/CUtilsScene.h"
#include "ui/screens/DialogController.h"

void ButtonPlay::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::LoadScene(gotoIndex, useScreenFader);
}

bool SceneTarget::KeyTriggered() const {
    // An open dialog blocks the key, so one Back press cannot both answer the dialog and change
    // the scene.
    return useKeyCode && engine::Input::KeyDown(keyCode) && !DialogController::AnyDialogShowing();
}

void ButtonGotoScene::Update() {
    // Goes through the click handler, so the key sounds like a click; GotoScene loads silently.
    if (KeyTriggered()) OnButtonClick();
}

void ButtonGotoScene::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::LoadScene(sceneIndex, useScreenFader);
}

void GotoScene::Update() {
    if (KeyTriggered()) LoadScene();
}

void GotoScene::LoadScene() { CUtils::LoadScene(sceneIndex, useScreenFader); }

void ButtonReplay::OnButtonClick() {
    MyButton::OnButtonClick();
    if (showConfirmDialog && DialogController::instance) {
        // The answer comes later, when this button may be gone, so the callback tests a Ref first.
        engine::Ref<ButtonReplay> self(this);
        DialogController::instance->ShowYesNoDialog(
            "Replay", "Do you want to replay the game?",
            [self] {
                if (self) self->Replay();
            },
            {}, DialogShow::STACK);
    } else {
        Replay();
    }
}

void ButtonReplay::Replay() { CUtils::ReloadScene(useScreenFader); }
