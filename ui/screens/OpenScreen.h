#pragma once
// Opens one screen, optionally with one of its dialogs up, for looking at it (the command
// line's --scene and --dialog). Registers the game's scenes first.
#include <string>
#include <vector>

/// The dialog names --dialog takes.
const std::vector<std::string>& ScreenDialogNames();
/// Loads `scene` (0 home, 1 map, 2 play) with `unlocked` levels open (0 keeps the stored
/// progress; levels below it get 1–3 stars), then shows `dialog` when it is not empty, after
/// `afterFrames` logic frames (a level in the middle of play). Returns false with a message on
/// stderr for an unknown scene or dialog.
bool OpenScreen(int scene, const std::string& dialog, int unlocked, int afterFrames = 0);
