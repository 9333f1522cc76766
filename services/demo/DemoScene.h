#pragma once
// A scene that shows the engine working until the game's home screen takes its place: balls
// rolling along a curved groove into a hole, a cannon that aims at the pointer and fires, a
// toast, texts and a button.
namespace engine {
class Scene;
}

namespace Demo {

void BuildScene(engine::Scene& scene);

}  // namespace Demo
