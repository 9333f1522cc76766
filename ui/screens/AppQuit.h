#pragma once
#include <functional>

/// Ends the program at the end of the frame: the application loop installs how.
void QuitApplication();
bool QuitRequested();
void SetQuitHandler(std::function<void()> handler);
void ResetQuitRequest();
