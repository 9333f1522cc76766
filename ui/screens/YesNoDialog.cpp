/*
 * Runs the callback, if one is set, before Close(), so it acts while the dialog is still open.
 */
#include "ui/screens/YesNoDialog.h"

#include "ui/screens/MyButton.h"

void YesNoDialog::OnYesClick() {
    if (onYesClick) onYesClick();
    PlayButtonSound();
    Close();
}

void YesNoDialog::OnNoClick() {
    if (onNoClick) onNoClick();
    PlayButtonSound();
    Close();
}

void OkDialog::OnOkClick() {
    PlayButtonSound();
    if (onOkClick) onOkClick();
    PlayButtonSound();
    Close();
}
