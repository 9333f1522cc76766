/*
 * Builds canvases and captioned buttons from engine UI parts and finds where an element lies on
 * the screen. Button starts from a Picture and adds the pointer target, the caption and the click
 * action to that same object.
 */
#include "ui/screens/Widgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITree.h"
#include "ui/screens/MyButton.h"

namespace Widgets {

engine::Canvas& MakeCanvas(engine::Scene& s, const std::string& name, int sortingOrder) {
    auto& o = s.CreateObject(name);
    auto& c = o.AddComponent<engine::Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

engine::Button& Button(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                       float x, float y, const std::string& caption, std::function<void()> onClick, int captionSize) {
    auto& img = Picture(parent, std::move(sprite), x, y);
    auto& o = img.gameObject();
    o.SetName(name);
    // Picture makes images that ignore the pointer, so without this the button could not be hit.
    img.raycastTarget = true;
    auto& b = o.AddComponent<engine::Button>();
    if (!caption.empty()) {
        // The caption is a child as wide as the button, set 3 px above its centre.
        auto& t = Label(o, caption, 0, 3, captionSize, engine::RectTransform::Of(o).width());
        t.outline = true;
        t.outlineColor = {0.1f, 0.05f, 0.2f, 0.35f};
        t.outlineWidth = 2;
    }
    if (onClick) o.AddComponent<ClickAction>().action = std::move(onClick);
    return b;
}

engine::Vector2 ScreenPointOf(const engine::GameObject& obj) {
    auto* r = obj.GetComponent<engine::RectTransform>();
    engine::Vector3 world = obj.transform().position();
    if (r) {
        engine::Vector3 c[4];
        r->GetWorldCorners(c);
        // Corners 0 and 2 are opposite, so their midpoint is the centre whatever the pivot: (0, 0)
        // and (100, 40) give (50, 20).
        world = (c[0] + c[2]) * 0.5f;
    }
    const engine::Camera* cam = nullptr;
    // The walk goes on to the root without stopping, so the outermost canvas decides the camera;
    // with no canvas it stays null.
    for (auto* t = &obj.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) cam = canvas->camera();
    return engine::UIWorldToScreen(cam, world);
}

}  // namespace Widgets
