/*
 * Switches the shade image on and off with the controller's opened and closed events, from Start
 * until OnDestroy.
 */
#include "ui/screens/DialogOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/screens/DialogController.h"

void DialogOverlay::Awake() { overlay = gameObject().GetComponent<engine::Image>(); }

void DialogOverlay::Start() {
    // Read here and not in Awake, since the scenes add the shade before the controller. The
    // reference is kept because `instance` may name another scene's controller by the time
    // OnDestroy unsubscribes.
    controller_ = DialogController::instance;
    if (!controller_) return;
    engine::Ref<DialogOverlay> self(this);
    opened_ = controller_->onDialogsOpened.Subscribe([self] {
        if (self) self->Show(true);
    });
    closed_ = controller_->onDialogsClosed.Subscribe([self] {
        if (self) self->Show(false);
    });
    // A dialog opened while the scene was being built is already up.
    Show(controller_->IsDialogShowing());
}

void DialogOverlay::OnSceneLoaded(int) { Show(controller_ && controller_->IsDialogShowing()); }

void DialogOverlay::OnDestroy() {
    if (!controller_) return;
    controller_->onDialogsOpened.Unsubscribe(opened_);
    controller_->onDialogsClosed.Unsubscribe(closed_);
}

void DialogOverlay::Show(bool on) {
    if (overlay) overlay->enabled = on;
}
