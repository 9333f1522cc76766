#pragma once
// Buttons and keys that change the scene.
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "ui/screens/MyButton.h"

/// Loads `gotoIndex` (the map unless set otherwise).
class ButtonPlay : public MyButton {
public:
    int gotoIndex = 1;
    bool useScreenFader = true;
    void OnButtonClick() override;
};

/// Loads `sceneIndex` on a click or, with `useKeyCode`, when `keyCode` goes down while no dialog
/// is showing.
class ButtonGotoScene : public MyButton {
public:
    int sceneIndex = 0;
    bool useScreenFader = true;
    bool useKeyCode = false;
    engine::Key keyCode = engine::Key::Back;
    void Update() override;
    void OnButtonClick() override;
};

/// The key-only form of ButtonGotoScene.
class GotoScene : public engine::Component {
public:
    int sceneIndex = 0;
    bool useScreenFader = true;
    bool useKeyCode = false;
    engine::Key keyCode = engine::Key::Back;
    void Update() override;
    void LoadScene();
};

/// Reloads the current scene, after a yes/no confirmation when `showConfirmDialog` is set.
class ButtonReplay : public MyButton {
public:
    bool showConfirmDialog = false;
    bool useScreenFader = true;
    void OnButtonClick() override;
    void Replay();
};
