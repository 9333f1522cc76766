/*
 * Switches a strip of tabs by showing one tab's content and marker and hiding the others.
 */
#include "ui/screens/TabBehaviour.h"

#include "engine/core/GameObject.h"
#include "ui/screens/MyButton.h"

namespace {
void SetActiveAt(std::vector<engine::Ref<engine::GameObject>>& v, int i, bool on) {
    // Skips null entries and indices past the end, so selectedTabs may be shorter than
    // tabContents.
    if (i >= 0 && i < static_cast<int>(v.size()) && v[static_cast<size_t>(i)]) v[static_cast<size_t>(i)]->SetActive(on);
}
}  // namespace

void TabBehaviour::Start() {
    for (size_t i = 0; i < tabContents.size(); ++i) {
        // Adopts the first content already active, without changing what is shown; if none is,
        // currentTab keeps its value.
        if (tabContents[i] && tabContents[i]->activeSelf()) {
            currentTab = static_cast<int>(i);
            break;
        }
    }
}

void TabBehaviour::SetCurrentTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabContents.size())) return;
    // Also sounds when the chosen tab is already the current one.
    PlayButtonSound();
    currentTab = index;
    for (int i = 0; i < static_cast<int>(tabContents.size()); ++i) {
        TabVisible(i);
        if (i == index) TabSelected(i);
        else TabUnselected(i);
    }
}

void TabBehaviour::TabSelected(int index) {
    SetActiveAt(tabContents, index, true);
    SetActiveAt(selectedTabs, index, true);
}

void TabBehaviour::TabUnselected(int index) {
    SetActiveAt(tabContents, index, false);
    SetActiveAt(selectedTabs, index, false);
}
