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

/// Where a scene change goes and which key, if any, also triggers it.
struct SceneTarget {
    int sceneIndex = 0;
    bool useScreenFader = true;
    bool useKeyCode = false;
    engine::Key keyCode = engine::Key::Back;
    /// The key went down this frame while no dialog is showing.
    bool KeyTriggered() const;
};

/// Loads `sceneIndex` on a click or on its key.
class ButtonGotoScene : public MyButton, public SceneTarget {
public:
    void Update() override;
    void OnButtonClick() override;
};

/// The key-only form of ButtonGotoScene.
class GotoScene : public engine::Component, public SceneTarget {
public:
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
