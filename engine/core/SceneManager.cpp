/*
 * Keeps one live scene at most and swaps it for another built from a registered recipe. While a
 * scene is live, a load request just records an index; Step finishes the frame and then makes the
 * swap, which keeps the old scene alive until its own Step has returned. With no scene live, the
 * request is carried out at once. The registry, the live scene and both indices are static state
 * shared by the methods, so an index must be registered before it is requested.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <stdexcept>

namespace engine {

namespace {
struct Entry {
    std::string name;
    SceneManager::Builder build;
};
std::map<int, Entry>& Registry() {
    static std::map<int, Entry> r;
    return r;
}
std::unique_ptr<Scene>& Current() {
    static std::unique_ptr<Scene> s;
    return s;
}
int gIndex = -1;
int gPending = -1;
}  // namespace

std::vector<std::function<void(int)>>& SceneManager::onSceneLoaded() {
    static std::vector<std::function<void(int)>> v;
    return v;
}

std::vector<std::function<void(int)>>& SceneManager::onSceneWillLoad() {
    static std::vector<std::function<void(int)>> v;
    return v;
}

void SceneManager::Register(int index, std::string name, Builder build) {
    Registry()[index] = {std::move(name), std::move(build)};
}

void SceneManager::LoadScene(int index) {
    if (!Registry().count(index))
        throw std::logic_error("Scene " + std::to_string(index) + " is not registered: call SceneManager::Register first.");
    // The last request wins: asking for 2 and then 5 within one frame loads 5.
    gPending = index;
    if (!Current()) ApplyPendingLoad();
}

void SceneManager::LoadScene(const std::string& name) {
    // Names may repeat; the map runs in index order, so the lowest matching index is loaded.
    for (auto& [i, e] : Registry()) {
        if (e.name == name) return LoadScene(i);
    }
    throw std::logic_error("No scene is named '" + name + "'.");
}

void SceneManager::ApplyPendingLoad() {
    if (gPending < 0) return;
    int i = gPending;
    // Cleared before Load, so that a LoadScene call made by a builder or callback stays pending
    // for the next step.
    gPending = -1;
    Load(i);
}

void SceneManager::Load(int index) {
    auto next = std::make_unique<Scene>();
    if (auto& old = Current()) {
        // Persistent objects must move out first, or the reset would destroy them too.
        next->AdoptPersistent(*old);
        old.reset();
    }
    // Installed before the callbacks and the builder run, so scene() and currentIndex() already
    // answer for the new scene.
    Current() = std::move(next);
    gIndex = index;
    for (auto& fn : onSceneWillLoad()) fn(index);
    Registry()[index].build(*Current());
    Current()->SendSceneLoaded(index);
    for (auto& fn : onSceneLoaded()) fn(index);
}

bool SceneManager::hasScene() { return Current() != nullptr; }

Scene& SceneManager::scene() {
    if (!Current()) throw std::logic_error("No scene is loaded: call SceneManager::LoadScene first.");
    return *Current();
}

int SceneManager::currentIndex() { return gIndex; }
std::string SceneManager::currentName() { return NameOf(gIndex); }
std::string SceneManager::NameOf(int index) {
    auto it = Registry().find(index);
    return it == Registry().end() ? std::string() : it->second.name;
}

void SceneManager::Step() {
    scene().Step();
    ApplyPendingLoad();
}

void SceneManager::Shutdown() {
    Current().reset();
    gIndex = -1;
    gPending = -1;
}

}  // namespace engine
