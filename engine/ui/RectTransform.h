#pragma once
// Interface layout. A RectTransform places its object inside the rectangle of its parent's
// RectTransform; all its values are in interface pixels (one interface pixel is 0.01 world unit).
// The layout writes the object's ordinary Transform, so UI objects live in world space like any
// other object; moving the Transform (a tween, say) moves the anchored position with it.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A rectangle in interface pixels; (x, y) is the lower-left corner, y grows upward.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
public:
    /// The RectTransform of `obj`, added when it has none.
    static RectTransform& Of(GameObject& obj);

    // Anchors are fractions of the parent rectangle (0,0 lower-left, 1,1 upper-right); the pivot
    // is a fraction of this rectangle. Changing any of them keeps the anchored position.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);

    /// Position of the pivot relative to the anchor reference point, in interface pixels.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    /// Size beyond the anchors' span (the whole size when both anchors are equal).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    /// Gives the rectangle this width and height with the current anchors.
    void SetSize(float width, float height);
    void SetSize(Vector2 s) { SetSize(s.x, s.y); }

    /// The rectangle in local interface pixels relative to the pivot.
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }

    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;
    /// True when the world point (its z ignored) falls inside the rectangle.
    bool ContainsWorldPoint(Vector3 world) const;
    /// The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;

    /// Display-only press feedback applied to this subtree by the renderer: a scale about the
    /// rectangle's centre and a colour multiplier. Layout and hit tests ignore both.
    float drawScale = 1;
    Color drawTint = Color::white();

private:
    // Runs `change` while every descendant keeps its anchored position.
    template <class F>
    void Relayout(F&& change);
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
