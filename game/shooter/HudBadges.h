#pragma once
// The play header's corner: the level's number and the ruby balance, with the map's ruby.
// And the header's margin from the top edge on tall phones.
namespace engine {
class GameObject;
}

/// Adds "Level N" (N read from the level flow when play starts) at (x, levelY) and the ruby
/// balance at (x, rubyY) on `header`, interface px from its centre.
void AddLevelAndRubies(engine::GameObject& header, int level, float x, float rubyY, float levelY);

/// World units the header keeps from the top edge on a screen of `w` × `h` pixels: none up to
/// 9:18, then a little for a notch or a camera hole.
float SafeTopInset(int w, int h);
