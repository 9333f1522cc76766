#pragma once
// The play header's level number, and the header's margin from the top edge on tall phones.
// (The ruby balance beside it is the ruby counter's, game/shooter/AidsHud.)
namespace engine {
class GameObject;
}

/// Adds "Level N" at (x, y) on `header`, interface px from its centre; N is read from the level
/// flow when play starts (`level` until then).
void AddLevelNumber(engine::GameObject& header, int level, float x, float y);

/// World units the header keeps from the top edge on a screen of `w` × `h` pixels: none up to
/// 9:18, then a little for a notch or a camera hole.
float SafeTopInset(int w, int h);
