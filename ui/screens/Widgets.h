#pragma once
// Builders for screen pieces, placed in interface px from the parent's centre (y up).
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
struct Sprite;
}  // namespace engine
class ScreenButton;
class LabelText;

namespace Widgets {

engine::GameObject& Node(engine::Scene& s, engine::GameObject* parent, const std::string& name, float x, float y,
                         float z = 0);
engine::SpriteRenderer& Picture(engine::Scene& s, engine::GameObject* parent, std::shared_ptr<engine::Sprite> sprite,
                                float x, float y, float z = 0, int order = 0);
LabelText& Label(engine::Scene& s, engine::GameObject* parent, const std::string& text, float x, float y, float size,
                 int order = 5);
/// A button with its picture and optional caption; `onClick` runs after the click sound.
ScreenButton& Button(engine::Scene& s, engine::GameObject* parent, const std::string& name,
                     std::shared_ptr<engine::Sprite> sprite, float x, float y, const std::string& caption,
                     std::function<void()> onClick, float captionSize = 40);
/// The screen point (pixels, 720 × 1280 design screen) over a world position.
engine::Vector2 ScreenPointOf(const engine::GameObject& obj);

}  // namespace Widgets
