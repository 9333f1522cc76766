#pragma once
// A scene with a dialog controller whose templates are bare dialogs carrying the real
// show/hide animator (no art), for driving the framework frame by frame.
#include <string>

#include "support/HeadlessWorld.h"
#include "ui/screens/Dialog.h"
#include "ui/screens/DialogAnimation.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/Label.h"
#include "ui/screens/LabelText.h"
#include "ui/screens/YesNoDialog.h"

template <class D>
engine::Template BareDialog(std::string name, bool animated = true) {
    return {name, [name, animated](engine::Scene& s) -> engine::GameObject& {
                auto& obj = s.CreateObject(name);
                auto& d = obj.AddComponent<D>();
                auto& title = s.CreateObject("title", &obj.transform());
                title.AddComponent<LabelText>();
                auto& msg = s.CreateObject("message", &obj.transform());
                msg.AddComponent<LabelText>();
                d.title = title;
                d.message = msg;
                if (animated) AddDialogAnimation(obj, d, obj);
                return obj;
            }};
}

struct DialogWorld : HeadlessWorld {
    DialogController* controller;
    int opened = 0, closed = 0;

    DialogWorld() {
        auto& obj = scene.CreateObject("dialogs");
        controller = &obj.AddComponent<DialogController>();
        auto& b = controller->baseDialogs;
        b[int(DialogType::YesNo)] = BareDialog<YesNoDialog>("yesno");
        b[int(DialogType::Ok)] = BareDialog<OkDialog>("ok");
        b[int(DialogType::Pause)] = BareDialog<YesNoDialog>("pause");
        b[int(DialogType::Shop)] = BareDialog<Dialog>("shop");
        b[int(DialogType::Complete)] = BareDialog<Dialog>("complete");
        b[int(DialogType::Settings)] = BareDialog<Dialog>("still", false);
        controller->onDialogsOpened.Subscribe([this] { ++opened; });
        controller->onDialogsClosed.Subscribe([this] { ++closed; });
    }

    Dialog* Open(DialogType t, DialogShow how) {
        Dialog* d = controller->GetDialog(t);
        controller->ShowDialog(d, how);
        return d;
    }
    /// Long enough for any show or hide animation to end.
    void Settle() { StepSeconds(0.5f); }
    void PressBack() {
        engine::Input::KeyPress(engine::Key::Back);
        engine::Input::BeginFrame();
        Step();
        engine::Input::KeyRelease(engine::Key::Back);
        engine::Input::BeginFrame();
    }
};
