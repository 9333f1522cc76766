#pragma once
// A strip of tabs: one content and one selected marker per tab, only the chosen tab's shown.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class TabBehaviour : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> tabButtons;
    std::vector<engine::Ref<engine::GameObject>> tabContents;
    std::vector<engine::Ref<engine::GameObject>> tabNameObjects;
    std::vector<engine::Ref<engine::GameObject>> selectedTabs;
    std::vector<std::string> tabName;
    int currentTab = 0;

    void Start() override;
    void TabChanged(int index) { SetCurrentTab(index); }
    /// An index outside the strip is ignored.
    void SetCurrentTab(int index);

private:
    void TabVisible(int) {}
    void TabSelected(int index);
    void TabUnselected(int index);
};
