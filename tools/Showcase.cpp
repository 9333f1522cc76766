/*
 * Adds a listener to the scene manager's load event that puts a one-shot component into each play
 * scene as it loads. The component counts its frames, then triggers the single effect its name
 * selects, mostly through PlayUtils. The listener keeps its own copy of name and delay, so a
 * reloaded scene shows the effect again.
 */
#include "tools/Showcase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/items/Item.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/RubyIncrease.h"
#include "game/shooter/UltiMate.h"

namespace {

class Showcase : public engine::Component {
public:
    std::string name;
    int after = 60;

    void Update() override {
        // With `after` at 60 the 60th Update fires; 0 and 1 both fire on the first.
        if (done_ || ++frames_ < after) return;
        // Set before the instance check, so a scene without PlayUtils is not tried again.
        done_ = true;
        PlayUtils* pu = PlayUtils::instance;
        if (!pu) return;
        engine::Scene& sc = scene();
        if (name == "items") {
            for (size_t k = 0; k < pu->items.size(); ++k) {
                // Rows of three by integer division: k = 4 is column 1, row 1, which gives x = 0
                // and y = 0.7.
                const float x = -1.5f + 1.5f * static_cast<float>(k % 3), y = 1.9f - 1.2f * static_cast<float>(k / 3);
                sc.Instantiate(pu->items[k], {x, y, -0.3f});
            }
        } else if (name == "rain") {
            pu->StartRoutine(pu->RainBomb());
        } else if (name == "hammer") {
            pu->StartRoutine(pu->Hammer());
        } else if (name == "meter") {
            if (UltiMate* m = UltiMate::instance) m->value = m->max;
        } else if (name == "ruby") {
            RubyIncrease::Create(sc, {1.8f, -2.4f, 0});
        } else if (name == "coins") {
            for (const auto& t : pu->items)
                if (t.name == "ItemCoin") sc.Instantiate(t, {-1.0f, 0.5f, -0.3f}).GetComponent<Item>()->DoTask();
        }
    }

private:
    int frames_ = 0;
    bool done_ = false;
};

}  // namespace

const std::vector<std::string>& ShowcaseNames() {
    static const std::vector<std::string> names{"items", "rain", "hammer", "meter", "ruby", "coins"};
    return names;
}

void InstallShowcase(const std::string& name, int afterFrames) {
    engine::SceneManager::onSceneLoaded().push_back([name, afterFrames](int index) {
        if (index != 2) return;
        auto& s = engine::SceneManager::scene().CreateObject("Showcase").AddComponent<Showcase>();
        s.name = name;
        s.after = afterFrames;
    });
}
