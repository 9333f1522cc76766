#pragma once
// Pointer and key state for the current logic frame. The backend feeds events between frames;
// the scene reads a stable snapshot during the frame. Mouse and touch drive the same pointer.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class Key { Back, Escape = Back, Space, Enter, Left, Right, Up, Down, F11, Other };

/// One thing fed between two frames: the pointer in screen pixels, or a key.
struct InputEvent {
    enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, KeyPress, KeyRelease };
    Kind kind = Kind::PointerMove;
    Vector2 at{};
    Key key = Key::Other;
    bool operator==(const InputEvent& o) const { return kind == o.kind && at == o.at && key == o.key; }
};

class Input {
public:
    /// Replaces the events fed for a frame (a replay); gets the live ones, answers those to use.
    using FrameSource = std::function<std::vector<InputEvent>(std::vector<InputEvent> live)>;
    /// Hears the events a frame starts with, after the source (a journal records them).
    using FrameObserver = std::function<void(const std::vector<InputEvent>&)>;

    /// Pointer position in screen pixels (origin top-left, y down).
    static Vector2 pointerPosition() { return pos_; }
    static bool pointerHeld() { return held_; }
    /// The pointer went down / up during this frame.
    static bool pointerPressed() { return pressed_; }
    static bool pointerReleased() { return released_; }
    /// Held and moved this frame.
    static bool pointerDragged() { return held_ && moved_; }
    static bool KeyDown(Key k) { return keysDown_.count(k) != 0 && !(k == Key::Back && BackKeyClaimed()); }
    /// Whether the key went down, claimed or not: for the layer that claims the back key.
    static bool RawKeyDown(Key k) { return keysDown_.count(k) != 0; }
    /// A modal layer over the whole screen (an ad, a store's card) takes the back key for itself
    /// while `claimed` answers true: KeyDown and BackKeyDown then say it is not pressed.
    static void SetBackKeyClaim(std::function<bool()> claimed) { backClaim_ = std::move(claimed); }
    static bool KeyHeld(Key k) { return keysHeld_.count(k) != 0; }
    /// The device back key (Escape on the desktop) went down this frame.
    static bool BackKeyDown() { return KeyDown(Key::Back); }

    // Fed by backends, tests and the auto-player between frames.
    static void PointerDown(Vector2 p);
    static void PointerMove(Vector2 p);
    static void PointerUp(Vector2 p);
    static void KeyPress(Key k);
    static void KeyRelease(Key k);
    /// Frame boundary: passes what was fed since the last call through the source and the
    /// observer, commits it and clears edge flags. This is the one door of the player's actions.
    static void BeginFrame();
    static void SetFrameSource(FrameSource source) { source_ = std::move(source); }
    static void SetFrameObserver(FrameObserver observer) { observer_ = std::move(observer); }
    /// Counts BeginFrame calls, so a consumer can take each frame's edges only once.
    static uint64_t frameId() { return frameId_; }
    static void Reset();
    /// Where the pointer is and whether it is held, as a recorded run had it when a level began.
    static void SetPointerState(Vector2 at, bool held);
    /// Takes the events fed since the last frame away from the game (a replay window's controls).
    static std::vector<InputEvent> TakeFed();

private:
    static void Apply(const InputEvent& e);

    static inline std::vector<InputEvent> fed_;
    static inline FrameSource source_;
    static inline FrameObserver observer_;
    static inline uint64_t frameId_ = 0;
    static inline Vector2 pos_{}, pendingPos_{};
    static inline bool held_ = false, pressed_ = false, released_ = false, moved_ = false;
    static inline bool pendingPress_ = false, pendingRelease_ = false, pendingMove_ = false, pendingHeld_ = false;
    static inline std::set<Key> keysDown_, keysHeld_, pendingKeys_, pendingHeldKeys_;
    static inline std::function<bool()> backClaim_;
    static bool BackKeyClaimed() { return backClaim_ && backClaim_(); }
};

/// The drawable area in device pixels, kept by the backend (headless: the requested size).
class Screen {
public:
    static int width() { return w_; }
    static int height() { return h_; }
    /// Device pixels per window point (2 on a high-density display).
    static float density() { return density_; }
    static void Set(int w, int h, float density = 1) { w_ = w; h_ = h; density_ = density; }

private:
    static inline int w_ = 720, h_ = 1280;
    static inline float density_ = 1;
};

}  // namespace engine
