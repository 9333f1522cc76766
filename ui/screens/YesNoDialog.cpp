#include "ui/screens/YesNoDialog.h"

#include "ui/screens/ScreenAudio.h"

void YesNoDialog::OnYesClick() {
    if (onYesClick) onYesClick();
    ScreenAudio::PlayButton();
    Close();
}

void YesNoDialog::OnNoClick() {
    if (onNoClick) onNoClick();
    ScreenAudio::PlayButton();
    Close();
}

void OkDialog::OnOkClick() {
    ScreenAudio::PlayButton();
    if (onOkClick) onOkClick();
    ScreenAudio::PlayButton();
    Close();
}
