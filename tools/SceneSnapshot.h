#pragma once
// A picture of a scene without a window: every active sprite drawn with cairo, far to near, as
// the main camera sees it. For headless screenshots and art checks.
#include <string>

namespace engine {
class Scene;
}

/// Writes a PNG of `scene` at `width` × `height` pixels; false when the file cannot be written.
bool WriteSceneSnapshot(const engine::Scene& scene, const std::string& path, int width = 720, int height = 1280);
