#pragma once
// The plainest interface pieces, shared by every builder of screens and cards. Positions are
// interface pixels of the element's centre from its parent's centre (y up).
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Image;
class Text;
struct Sprite;

namespace UIPieces {

/// An empty rectangle.
GameObject& Node(GameObject& parent, const std::string& name, float x, float y, float w = 0, float h = 0);
/// An image that does not take the pointer; a size of 0 is the sprite's design size.
Image& Picture(GameObject& parent, std::shared_ptr<Sprite> sprite, float x, float y, float w = 0, float h = 0);
/// Bold text with a soft shadow, one line unless `w` leaves room to wrap.
Text& Label(GameObject& parent, const std::string& text, float x, float y, int size, float w = 600);

}  // namespace UIPieces
}  // namespace engine
