/*
 * Dialogs whose answers are optional callbacks, run by virtual handlers that a subclass can
 * extend.
 */
#pragma once
#include <functional>

#include "ui/screens/Dialog.h"

class YesNoDialog : public Dialog {
public:
    std::function<void()> onYesClick;
    std::function<void()> onNoClick;

    virtual void OnYesClick();
    virtual void OnNoClick();
};

class OkDialog : public Dialog {
public:
    std::function<void()> onOkClick;

    virtual void OnOkClick();
};
