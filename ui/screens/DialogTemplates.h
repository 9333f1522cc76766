#pragma once
namespace engine {
class Scene;
}
class DialogController;
class Dialog;

/// Fills the controller's template slots; `playScene` puts the continue offer in slot 7.
void AddDialogTemplates(DialogController& controller, bool playScene);

/// A message dialog shown with an empty title loses its title band: the panel grows shorter by
/// the band and its content moves up into the middle.
void DropEmptyTitleBand(Dialog& d);
