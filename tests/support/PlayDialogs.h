#pragma once
// The play scene's dialogs (pause, continue offer, complete, shop, ...) added to a test's own
// scene, so the level flow opens the real ones.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "ui/screens/CompleteDialog.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/DialogTemplates.h"

inline DialogController& AddPlayDialogs(engine::Scene& scene) {
    auto& o = scene.CreateObject("dialogs");
    o.AddComponent<engine::Canvas>().sortingOrder = 50;
    auto& c = o.AddComponent<DialogController>();
    AddDialogTemplates(c, true);
    return c;
}

/// The dialog on screen when it is of type T, else null.
template <class T>
T* CurrentDialog() {
    return DialogController::instance ? dynamic_cast<T*>(DialogController::instance->current.get()) : nullptr;
}
