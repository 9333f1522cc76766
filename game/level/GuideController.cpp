/*
 * Rebuilds its list of guides from the scene before it shows, finishes or moves panels, so guides
 * added since the last call are included. IsShowing reads the list as it stands and does not
 * search.
 */
#include "game/level/GuideController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

GuideController* GuideController::instance = nullptr;

void GuideController::Refresh() {
    guides.clear();
    for (Guide* g : scene().FindObjectsOfType<Guide>()) guides.emplace_back(g);
}

void GuideController::Show(Guide::Type type) {
    Refresh();
    // Iterates over a copy, so a refresh triggered from within a guide's Show cannot invalidate
    // the loop.
    for (auto& g : std::vector<engine::Ref<Guide>>(guides))
        if (g && g->type == type) g->Show();
}

bool GuideController::IsShowing(Guide::Type type) const {
    for (const auto& g : guides)
        if (g && g->type == type) return g->content && g->content->activeSelf();
    return false;
}

void GuideController::Done(Guide::Type type) {
    Refresh();
    for (auto& g : std::vector<engine::Ref<Guide>>(guides))
        if (g && g->type == type) g->Done();
}

void GuideController::PlaceAt(engine::Vector2 at) {
    Refresh();
    for (auto& g : guides)
        if (g && g->content) {
            engine::Transform& t = g->content->transform();
            engine::Vector3 p = t.localPosition();
            p.x = at.x;
            p.y = at.y;
            t.SetLocalPosition(p);
        }
}
