#pragma once
// Builders for screen pieces on the engine's UI toolkit. Positions are interface pixels of the
// element's centre from its parent's centre (y up); sizes default to the sprite's design size.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/ui/UIPieces.h"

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
/// An empty rectangle, an image that does not take the pointer, bold text with a soft shadow.
using engine::UIPieces::Label;
using engine::UIPieces::Node;
using engine::UIPieces::Picture;
/// An engine::Button showing `sprite`, with an optional caption; `onClick` runs after the click
/// sound. Without `onClick` the caller adds its own MyButton subclass.
engine::Button& Button(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                       float x, float y, const std::string& caption, std::function<void()> onClick,
                       int captionSize = 40);
/// The screen point (pixels) at the centre of a UI element, through its canvas's camera.
engine::Vector2 ScreenPointOf(const engine::GameObject& obj);

}  // namespace Widgets
