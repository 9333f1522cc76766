#pragma once
// Small requests to the device the game runs on. Without a real display (headless runs, tests,
// the offscreen driver) they are written to the log instead.
#include <string>

namespace engine {

/// True when a real window system is up (not headless, offscreen or dummy video).
bool HasRealDisplay();
/// Opens a web or store link in the device's browser. The link goes to the platform's opener
/// as one argument; it is never handed to a shell.
void OpenURL(const std::string& url);
/// Shows a message box with an error the player must read before the game can go on (it
/// works before the window opens). False when no box could be shown (no display).
bool ShowErrorBox(const std::string& title, const std::string& text);
/// Keeps the display from dimming or sleeping while the game runs.
void KeepScreenOn();

}  // namespace engine
