/*
 * Flattens the canvases of a scene into one list in drawing order, and converts points between
 * screen and world. CollectUI sorts the root canvases and starts a context for each from the
 * groups above it; Walk then passes that context down by value, so what one subtree gathers does
 * not reach its siblings.
 */
#include "engine/ui/UITree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Walk {
    std::vector<UIItem>& out;
    Canvas* canvas;

    void Visit(GameObject& o, UIItem ctx) {
        // Returning here drops the whole subtree, not just this object.
        if (!o.activeSelf() || o.destroying()) return;
        if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled) {
            ctx.groupAlpha *= g->alpha;
            ctx.blocksRaycasts = ctx.blocksRaycasts && g->blocksRaycasts;
        }
        if (auto* r = o.GetComponent<RectTransform>()) {
            // The offset is updated before the scale because it needs the inherited one. From
            // scale 1 and offset 0, a centre at 3 and a drawScale of 0.5 give offset 1.5 and scale
            // 0.5, so the centre still maps to 0.5 * 3 + 1.5 = 3.
            if (r->drawScale != 1) {
                Vector3 c[4];
                r->GetWorldCorners(c);
                const Vector3 centre = (c[0] + c[2]) * 0.5f;
                // Scale about the centre first, then the map inherited from above.
                ctx.offset = ctx.offset + centre * (ctx.scale * (1 - r->drawScale));
                ctx.scale *= r->drawScale;
            }
            const Color t = r->drawTint;
            ctx.tint = {ctx.tint.r * t.r, ctx.tint.g * t.g, ctx.tint.b * t.b, ctx.tint.a * t.a};
        }
        o.FirstComponent<Graphic>([&](Component&, Graphic& g) {
            // A disabled Graphic is left out, yet its children are still visited below.
            if (g.enabled && !o.destroying()) {
                UIItem item = ctx;
                item.graphic = &g;
                item.canvas = canvas;
                out.push_back(item);
            }
            return false;
        });
        for (Transform* ch : o.transform().children()) Visit(ch->gameObject(), ctx);
    }
};

}  // namespace

std::vector<UIItem> CollectUI(Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::AllOf(scene)) {
        // Visit also descends through nested canvases, so starting from them as well would list
        // their elements twice.
        if (c->isRootCanvas()) roots.push_back(c);
    }
    // The sort must be stable, so that canvases with equal sortingOrder stay in the order AllOf
    // gave them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UIItem> out;
    for (Canvas* c : roots) {
        UIItem ctx;
        // Groups above the canvas still count.
        for (Transform* p = c->transform().parent(); p; p = p->parent()) {
            if (auto* g = p->gameObject().GetComponent<CanvasGroup>(); g && g->enabled) {
                ctx.groupAlpha *= g->alpha;
                ctx.blocksRaycasts = ctx.blocksRaycasts && g->blocksRaycasts;
            }
        }
        Walk{out, c}.Visit(c->gameObject(), ctx);
    }
    return out;
}

namespace {
constexpr float kDefaultHalfHeight = 6.4f;
}

float UIPixelsPerUnit(const Camera* cam) {
    if (cam) return cam->pixelsPerUnit();
    return Screen::height() / (2 * kDefaultHalfHeight);
}

Vector3 UIScreenToWorld(const Camera* cam, Vector2 p) {
    if (cam) return cam->ScreenToWorldPoint(p);
    const float ppu = UIPixelsPerUnit(nullptr);
    // Screen y grows downward and world y upward, hence the minus. On a screen 1280 pixels high a
    // unit is 100 pixels, so the top edge, y = 0, maps to 6.4.
    return {(p.x - Screen::width() * 0.5f) / ppu, -(p.y - Screen::height() * 0.5f) / ppu, 0};
}

Vector2 UIWorldToScreen(const Camera* cam, Vector3 w) {
    if (cam) return cam->WorldToScreenPoint(w);
    const float ppu = UIPixelsPerUnit(nullptr);
    // The inverse of the mapping in UIScreenToWorld; z is dropped.
    return {w.x * ppu + Screen::width() * 0.5f, Screen::height() * 0.5f - w.y * ppu};
}

}  // namespace engine
