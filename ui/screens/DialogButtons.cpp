/*
 * Clicks run MyButton's handling first, then ask the current dialog controller for a dialog; with
 * no controller, nothing opens.
 */
#include "ui/screens/DialogButtons.h"

#include "ui/screens/DialogController.h"

void ButtonPause::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController::instance) DialogController::instance->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

void ButtonOpenDialog::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController::instance) DialogController::instance->ShowDialog(dialogType, dialogShow);
}
