#pragma once
// Builders for screen pieces on the engine's UI toolkit. Positions are interface pixels of the
// element's centre from its parent's centre (y up); sizes default to the sprite's design size.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Scene;
class Text;
struct Sprite;
}  // namespace engine

namespace Widgets {

/// A root canvas over the design rectangle, drawn and hit in `sortingOrder`.
engine::Canvas& MakeCanvas(engine::Scene& s, const std::string& name, int sortingOrder);
/// An empty rectangle.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, float x, float y, float w = 0,
                         float h = 0);
/// An image that does not take the pointer.
engine::Image& Picture(engine::GameObject& parent, std::shared_ptr<engine::Sprite> sprite, float x, float y,
                       float w = 0, float h = 0);
/// Bold text with a soft shadow, one line unless `w` leaves room to wrap.
engine::Text& Label(engine::GameObject& parent, const std::string& text, float x, float y, int size,
                    float w = 600);
/// An engine::Button showing `sprite`, with an optional caption; `onClick` runs after the click
/// sound. Without `onClick` the caller adds its own MyButton subclass.
engine::Button& Button(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                       float x, float y, const std::string& caption, std::function<void()> onClick,
                       int captionSize = 40);
/// The screen point (pixels) at the centre of a UI element, through its canvas's camera.
engine::Vector2 ScreenPointOf(const engine::GameObject& obj);

}  // namespace Widgets
