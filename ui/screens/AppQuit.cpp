/*
 * Keeps one quit flag and one replaceable callback; the flag is set first, so the callback already
 * sees QuitRequested() as true.
 */
#include "ui/screens/AppQuit.h"

namespace {
bool gQuit = false;
std::function<void()>& Handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void QuitApplication() {
    gQuit = true;
    if (Handler()) Handler()();
}
bool QuitRequested() { return gQuit; }
void SetQuitHandler(std::function<void()> handler) { Handler() = std::move(handler); }
void ResetQuitRequest() { gQuit = false; }
