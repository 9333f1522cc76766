#pragma once
// A scene with a dialog controller whose templates are bare dialogs carrying the real
// show/hide animator (no art), for driving the framework frame by frame.
#include <string>
#include <vector>

#include "support/HeadlessWorld.h"
#include "ui/screens/Dialog.h"
#include "ui/screens/DialogAnimation.h"
#include "ui/screens/DialogController.h"
#include "engine/ui/Text.h"
#include "services/Toast.h"
#include "ui/screens/YesNoDialog.h"

template <class D>
engine::Template BareDialog(std::string name, bool animated = true) {
    return {name, [name, animated](engine::Scene& s) -> engine::GameObject& {
                auto& obj = s.CreateObject(name);
                auto& d = obj.AddComponent<D>();
                auto& title = s.CreateObject("title", &obj.transform());
                title.AddComponent<engine::Text>();
                auto& msg = s.CreateObject("message", &obj.transform());
                msg.AddComponent<engine::Text>();
                d.title = title;
                d.message = msg;
                if (animated) AddDialogAnimation(obj, d, obj);
                return obj;
            }};
}

/// The text shown on an object (its own text element), or "" without one.
inline std::string TextOf(const engine::GameObject& obj) {
    auto* t = obj.GetComponent<engine::Text>();
    return t ? t->text : std::string();
}

/// The toasts asked for so far: the one on screen, then the queue.
inline std::vector<std::string> ToastsShown() {
    std::vector<std::string> out;
    if (!Toast::instance || !Toast::instance->isShowing) return out;
    out.push_back(Toast::instance->currentMessage());
    for (auto& t : Toast::instance->queue) out.push_back(t.msg);
    return out;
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
        Toast::Create(scene, nullptr);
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
