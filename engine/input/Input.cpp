/*
 * Queues raw events and turns them into a snapshot that holds still for a whole frame. The feeding
 * methods just append to the queue; BeginFrame passes it through the source and then the observer,
 * folds the events into the pending state with Apply, and copies that to the fields the game
 * reads. Presses, releases and moves last one frame, while holds and the position carry over.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::PointerDown(Vector2 p) { fed_.push_back({InputEvent::Kind::PointerDown, p, Key::Other}); }
void Input::PointerMove(Vector2 p) { fed_.push_back({InputEvent::Kind::PointerMove, p, Key::Other}); }
void Input::PointerUp(Vector2 p) { fed_.push_back({InputEvent::Kind::PointerUp, p, Key::Other}); }
void Input::KeyPress(Key k) { fed_.push_back({InputEvent::Kind::KeyPress, {}, k}); }
void Input::KeyRelease(Key k) { fed_.push_back({InputEvent::Kind::KeyRelease, {}, k}); }

void Input::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            pendingPos_ = e.at;
            pendingPress_ = true;
            pendingHeld_ = true;
            break;
        case InputEvent::Kind::PointerMove:
            // A move to the same spot does not count, so it cannot start a drag.
            if (!(e.at == pendingPos_)) pendingMove_ = true;
            pendingPos_ = e.at;
            break;
        case InputEvent::Kind::PointerUp:
            pendingPos_ = e.at;
            pendingRelease_ = true;
            pendingHeld_ = false;
            break;
        case InputEvent::Kind::KeyPress:
            pendingKeys_.insert(e.key);
            pendingHeldKeys_.insert(e.key);
            break;
        // The key stays in pendingKeys_, so a tap pressed and released between two frames still
        // reads as down for one frame.
        case InputEvent::Kind::KeyRelease: pendingHeldKeys_.erase(e.key); break;
    }
}

void Input::BeginFrame() {
    std::vector<InputEvent> events = std::move(fed_);
    // A moved-from vector has unspecified contents. Emptying it before the callbacks run also
    // means that events they feed wait for the next frame.
    fed_.clear();
    if (source_) events = source_(std::move(events));
    if (observer_) observer_(events);
    for (const InputEvent& e : events) Apply(e);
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
    // The held flag and held keys are left alone: a hold lasts until its release event arrives.
    pendingPress_ = pendingRelease_ = pendingMove_ = false;
    pendingKeys_.clear();
}

void Input::SetPointerState(Vector2 at, bool held) {
    // Both copies are set, or the next BeginFrame would bring back the old pending state. No press
    // or release is raised.
    pos_ = pendingPos_ = at;
    held_ = pendingHeld_ = held;
}

std::vector<InputEvent> Input::TakeFed() {
    std::vector<InputEvent> events = std::move(fed_);
    fed_.clear();
    return events;
}

// Clears the state but keeps the source, the observer, the back key claim and the frame count.
void Input::Reset() {
    fed_.clear();
    pos_ = pendingPos_ = {};
    held_ = pressed_ = released_ = moved_ = false;
    pendingPress_ = pendingRelease_ = pendingMove_ = pendingHeld_ = false;
    keysDown_.clear();
    keysHeld_.clear();
    pendingKeys_.clear();
    pendingHeldKeys_.clear();
}

}  // namespace engine
