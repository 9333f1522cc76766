#pragma once
// The show and hide animations every dialog template carries: from "Idle", trigger "show" pops
// the panel in, trigger "hide" shrinks it away (the "Hide" clip, whose length delays the destroy).
namespace engine {
class GameObject;
}
class Dialog;

inline constexpr float DIALOG_SHOW_TIME = 0.3f;
inline constexpr float DIALOG_HIDE_TIME = 0.2f;

/// Adds the animator to `obj` and wires it into `dialog`; `panel` is the object that scales.
void AddDialogAnimation(engine::GameObject& obj, Dialog& dialog, engine::GameObject& panel);
