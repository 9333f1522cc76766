#include "engine/input/Input.h"

namespace engine {

void Input::PointerDown(Vector2 p) {
    pendingPos_ = p;
    pendingPress_ = true;
    pendingHeld_ = true;
}
void Input::PointerMove(Vector2 p) {
    if (!(p == pendingPos_)) pendingMove_ = true;
    pendingPos_ = p;
}
void Input::PointerUp(Vector2 p) {
    pendingPos_ = p;
    pendingRelease_ = true;
    pendingHeld_ = false;
}
void Input::KeyPress(Key k) {
    pendingKeys_.insert(k);
    pendingHeldKeys_.insert(k);
}
void Input::KeyRelease(Key k) { pendingHeldKeys_.erase(k); }

void Input::BeginFrame() {
    ++frameId_;
    pos_ = pendingPos_;
    pressed_ = pendingPress_;
    released_ = pendingRelease_;
    moved_ = pendingMove_;
    // A press and release fed in the same frame still count as a press this frame; the hold
    // ends with it.
    held_ = pendingHeld_ || (pressed_ && !released_);
    keysDown_ = pendingKeys_;
    keysHeld_ = pendingHeldKeys_;
    pendingPress_ = pendingRelease_ = pendingMove_ = false;
    pendingKeys_.clear();
}

void Input::Reset() {
    pos_ = pendingPos_ = {};
    held_ = pressed_ = released_ = moved_ = false;
    pendingPress_ = pendingRelease_ = pendingMove_ = pendingHeld_ = false;
    keysDown_.clear();
    keysHeld_.clear();
    pendingKeys_.clear();
    pendingHeldKeys_.clear();
}

}  // namespace engine
