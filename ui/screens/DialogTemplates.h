#pragma once
namespace engine {
class Scene;
}
class DialogController;

/// Fills the controller's template slots; `playScene` puts the continue offer in slot 7.
void AddDialogTemplates(DialogController& controller, bool playScene);
