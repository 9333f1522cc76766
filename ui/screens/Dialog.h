#pragma once
// A modal window. It shows and hides through its animator: trigger "show" from the "Idle"
// state plays the opening, trigger "hide" the closing clip named by hidingAnimation, whose
// length is the delay before the dialog's object is destroyed. A dialog lives from its creation
// (DialogController::GetDialog) to its close and is never reused.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/Event.h"
#include "ui/screens/DialogType.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class Dialog : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    /// State of `anim` that plays the hide animation; empty closes at once.
    std::string hidingAnimation;
    engine::Ref<engine::GameObject> title;
    engine::Ref<engine::GameObject> message;

    Event<Dialog*> onDialogOpened;
    /// Raised just before the dialog's object is destroyed.
    Event<Dialog*> onDialogClosed;
    /// Raised after the destroy request.
    Event<> onDialogCompleteClosed;
    Event<Dialog*> onButtonCloseClicked;

    DialogType dialogType = DialogType::Ok;
    /// The state name last read by IsIdle.
    std::string info;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Plays the opening; ignored unless the animator rests in "Idle". Brings a dialog hidden
    /// by a stacked one back on screen.
    virtual void Show();
    virtual void Close();
    /// Takes the dialog off screen while it waits on the stack.
    virtual void Hide();
    virtual void OnDialogCompleteClosed();
    /// The back key while the dialog shows (never on the complete dialog): it does what one of
    /// the dialog's own buttons does, so no dialog leaves play stopped behind it. Closes here.
    virtual void OnBackKey() { Close(); }

    bool IsIdle();
    bool IsShowing() const { return isShowing; }
    /// Close has run and the dialog is on its way out.
    bool IsClosing() const { return closing_; }

protected:
    void DoClose();
    bool isShowing = false;

private:
    bool closing_ = false;
    Event<>::Handle completeHandle_ = 0;
};
