/*
 * Works out a rectangle on demand from its anchors, pivot and size delta, asking each parent
 * rectangle in turn, while the position itself lives only in the Transform. The anchored position
 * is therefore derived as well, and would shift whenever a rectangle changes. To prevent that, the
 * anchor, pivot and size setters all pass through Relayout, which reads the positions of the
 * subtree, applies the change and writes them back.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr float kPixelsPerUnit = 100;

// Stops at a child without a RectTransform: parentRect looks only one level up, so nothing below
// such a child depends on this rectangle.
void CollectRects(Transform& t, std::vector<RectTransform*>& out) {
    for (Transform* ch : t.children()) {
        if (auto* r = ch->gameObject().GetComponent<RectTransform>()) {
            out.push_back(r);
            CollectRects(*ch, out);
        }
    }
}
}  // namespace

RectTransform& RectTransform::Of(GameObject& obj) {
    if (auto* r = obj.GetComponent<RectTransform>()) return *r;
    return obj.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 parentSize{0, 0};
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    const float w = parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The reference lies between the two anchors at the pivot's fraction, measured from the parent's
// pivot, which is also the origin of the local position.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {0, 0};
    const Rect pr = p->rect();
    return {pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 lp = transform().localPosition();
    const Vector2 ref = AnchorReference();
    return {lp.x * kPixelsPerUnit - ref.x, lp.y * kPixelsPerUnit - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector2 ref = AnchorReference();
    const Vector3 lp = transform().localPosition();
    transform().SetLocalPosition({(ref.x + p.x) / kPixelsPerUnit, (ref.y + p.y) / kPixelsPerUnit, lp.z});
}

template <class F>
void RectTransform::Relayout(F&& change) {
    std::vector<RectTransform*> rects{this};
    CollectRects(transform(), rects);
    std::vector<Vector2> kept;
    kept.reserve(rects.size());
    // All positions are read before the change, since they are computed from the current
    // rectangles.
    for (auto* r : rects) kept.push_back(r->anchoredPosition());
    change();
    // Parents come before their children, so each reads its parent's final rectangle.
    for (size_t i = 0; i < rects.size(); ++i) rects[i]->SetAnchoredPosition(kept[i]);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Relayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Relayout([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Relayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    Relayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 s) {
    Relayout([&] { sizeDelta_ = s; });
}

void RectTransform::SetSize(float width, float height) {
    Vector2 parentSize{0, 0};
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // Solves the formula of rect() for sizeDelta: a width of 220 over an anchor span of 200 stores
    // 20.
    SetSizeDelta({width - parentSize.x * (anchorMax_.x - anchorMin_.x),
                  height - parentSize.y * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = rect();
    const float s = 1 / kPixelsPerUnit;
    out[0] = transform().TransformPoint({r.xMin() * s, r.yMin() * s, 0});
    out[1] = transform().TransformPoint({r.xMin() * s, r.yMax() * s, 0});
    out[2] = transform().TransformPoint({r.xMax() * s, r.yMax() * s, 0});
    out[3] = transform().TransformPoint({r.xMax() * s, r.yMin() * s, 0});
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    // Takes the object's own z, so the caller's depth plays no part in the test.
    world.z = transform().position().z;
    const Vector3 local = transform().InverseTransformPoint(world);
    return rect().Contains({local.x * kPixelsPerUnit, local.y * kPixelsPerUnit});
}

}  // namespace engine
