#pragma once
class Dialog;

/// Dialogs that pause play do so this long after opening, so the opening plays over a live screen.
inline constexpr float DIALOG_PAUSE_DELAY = 0.5f;
/// Sets the pause flag after the delay, unless the dialog has been closed meanwhile (a dialog
/// dismissed during its hide animation must not freeze the game behind it).
void PauseGameAfterOpening(Dialog& dialog);
