#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

/// Scenes by index. A load requested during a frame happens after that frame: the persistent
/// objects move to the new scene, the old scene dies with everything else, the new scene is
/// built, and every component then hears OnSceneLoaded.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int index, std::string name, Builder build);
    static void LoadScene(int index);
    static void LoadScene(const std::string& name);
    /// Applies a pending load now (between frames).
    static void ApplyPendingLoad();
    static bool hasScene();
    static Scene& scene();
    static int currentIndex();
    static std::string currentName();
    static std::string NameOf(int index);
    /// Steps the current scene by one frame, then applies a load it asked for.
    static void Step();
    /// Destroys the current scene (the end of the program or of a test).
    static void Shutdown();

    /// Raised before a scene is built (the old one is gone), with its index.
    static std::vector<std::function<void(int)>>& onSceneWillLoad();
    /// Raised after a scene has been built and loaded, with its index.
    static std::vector<std::function<void(int)>>& onSceneLoaded();

private:
    static void Load(int index);
};

}  // namespace engine
