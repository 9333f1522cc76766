#pragma once
// A template is a named recipe that builds a GameObject: "create a copy of a template" calls it.
// Parameters come from scene data captured by the recipe (defaults plus per-instance overrides).
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;

struct Template {
    std::string name;
    std::function<GameObject&(Scene&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
