#pragma once
// The yes/no dialogs with one extra rule each: rate, quit, quit with a promotion.
#include "ui/screens/YesNoDialog.h"

class RateDialog : public YesNoDialog {
public:
    /// Goes to the store page and never asks again.
    void OnYesClick() override;
    /// Holds the request back for half an hour.
    void OnNoClick() override;
};

class QuitGameDialog : public YesNoDialog {
public:
    void Start() override;
};

class PromoteQuitDialog : public YesNoDialog {
public:
    engine::Ref<engine::GameObject> feature;
    engine::Ref<engine::GameObject> promoteMessage;
    engine::Ref<engine::GameObject> installBtn;

    void Start() override;
};
