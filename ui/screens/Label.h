#pragma once
// Text on a scene object: the text element on it, else the first one below it.
#include <string>

namespace engine {
class GameObject;
}

void SetLabel(engine::GameObject& obj, const std::string& text);
/// The text shown on the object, or "" when it has no text element.
std::string GetLabel(const engine::GameObject& obj);
