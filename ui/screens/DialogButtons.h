#pragma once
// Buttons that open a dialog of the scene's dialog controller.
#include "ui/screens/DialogType.h"
#include "ui/screens/MyButton.h"

class ButtonPause : public MyButton {
public:
    void OnButtonClick() override;
};

class ButtonOpenDialog : public MyButton {
public:
    DialogType dialogType = DialogType::Ok;
    DialogShow dialogShow = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING;
    void OnButtonClick() override;
};
