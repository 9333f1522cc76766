#include "tools/PathShapes.h"

#include <algorithm>
#include <cmath>

namespace PathShapes {

namespace {

using engine::Vector3;
constexpr float PI = 3.14159265f;
constexpr float DEG = PI / 180;

// The play area at the narrowest screen, less a ball's radius and a little air: curves stay in
// here (the checker holds the exact rule).
constexpr float X_MAX = 3.2f, Y_TOP = 4.7f, Y_BOTTOM = -4.75f;
// Where balls come in out of sight: off a side, or above the tallest screen's header.
constexpr float SIDE = 4.2f, ABOVE = 7.6f;

// Fractions in [0, 1) that a variant fixes, each its own.
float Frac(int variant, int k) {
    unsigned h = static_cast<unsigned>(variant) * 2654435761u + static_cast<unsigned>(k) * 40503u + 12345u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (h % 10000) / 10000.f;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// A serpentine of `rows` rows from `top` down, between x = left and right (the bends' outer
// edges), entering from the side `fromLeft` names; the last row ends at `endFraction` of its
// way across.
Nodes Rows(float left, float right, float top, float spacing, int rows, bool fromLeft, float endFraction, float stagger) {
    const float r = spacing / 2;
    const float xl = left + r, xr = right - r;
    Pen pen(fromLeft ? -SIDE : SIDE, top, fromLeft ? 0.f : 180.f);
    bool goingRight = fromLeft;
    for (int row = 0; row < rows; ++row) {
        const bool last = row == rows - 1;
        // Every other row stops short of the far side, so no two layouts of one family match.
        const float inset = (row % 2 == 1) ? stagger : 0.f;
        float target = goingRight ? xr - inset : xl + inset;
        if (last) target = goingRight ? Lerp(xl, xr, endFraction) : Lerp(xr, xl, endFraction);
        pen.To(target, pen.at().y);
        if (last) break;
        // Bend down to the next row: a half-circle toward the screen's inside.
        if (inset > 0) pen.Forward(0);
        pen.Turn(r, goingRight ? -180.f : 180.f);
        goingRight = !goingRight;
    }
    return pen.Sample();
}

// Columns from the top down and up again across [left, right], entering from above.
Nodes Columns(float left, float right, float top, float bottom, int columns, bool fromLeft, float endFraction) {
    const float c = (right - left) / columns;  // column spacing; the bends' radius is half of it
    const float r = c / 2;
    const float x0 = fromLeft ? left + r : right - r;
    const float step = fromLeft ? c : -c;
    Pen pen(x0, ABOVE, -90);
    bool down = true;
    for (int k = 0; k < columns; ++k) {
        const bool last = k == columns - 1;
        float y = down ? bottom + r : top - r;
        if (last) y = down ? Lerp(top - r, bottom + r, endFraction) : Lerp(bottom + r, top - r, endFraction);
        pen.To(pen.at().x, y);
        if (last) break;
        const bool toRight = step > 0;
        // Heading down and turning toward +x is a left turn; heading up, a right turn.
        pen.Turn(r, (down == toRight) ? 180.f : -180.f);
        down = !down;
    }
    return pen.Sample();
}

// An elliptic spiral around (0, cy) from the outer radius `outer` in to `inner` over `turns`,
// squashed vertically by `ey`; entering along its top from the side `fromLeft` names.
Nodes Spiral(float cy, float outer, float inner, float turns, float ey, bool fromLeft, bool fromBottom = false) {
    std::vector<Vector3> pts;
    // Along the top, entering from the left runs clockwise; along the bottom, the other way.
    const float dir = (fromLeft ? -1.f : 1.f) * (fromBottom ? -1.f : 1.f);
    const float a0 = fromBottom ? -PI / 2 : PI / 2;
    const Vector3 first{outer * std::cos(a0), cy + ey * outer * std::sin(a0), 0};
    pts.push_back({fromLeft ? -SIDE : SIDE, first.y, 0});
    const int steps = static_cast<int>(turns * 120);
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float a = a0 + dir * t * turns * 2 * PI;
        const float rad = Lerp(outer, inner, t);
        pts.push_back({rad * std::cos(a), cy + ey * rad * std::sin(a), 0});
    }
    Pen pen(pts[0].x, pts[0].y, 0);
    for (size_t i = 1; i < pts.size(); ++i) pen.To(pts[i].x, pts[i].y);
    return pen.Sample();
}

// A spiral of straight sides and round corners around (0, cy): half-width `w`, half-height `h`,
// each lap `gap` further in, entering along the top and turning clockwise (from the left) or
// counter-clockwise (from the right). Up to `sides` sides after the top edge; a side that would
// come nearer the cannon than `clear` is not drawn, and the last one stops halfway (the hole).
Nodes RectSpiral(float cy, float w, float h, float gap, float corner, int sides, bool fromLeft, float clear = 1.5f) {
    const float m = fromLeft ? 1.f : -1.f;  // mirror for the entry from the right
    Pen pen(-m * SIDE, cy + h, fromLeft ? 0.f : 180.f);
    const float turn = fromLeft ? -90.f : 90.f;
    // The lines the sides run on, closing in by a gap a lap: right, bottom, left, top.
    float right = w, bottom = cy - h, left = -w, top = cy + h;
    // Corner k ends side k; side 0 is the top edge, side 1 the first way down.
    auto cornerOf = [&](int k) -> Vector3 {
        switch (k % 4) {
            case 0: return {m * right, top, 0};
            case 1: return {m * right, bottom, 0};
            case 2: return {m * left, bottom, 0};
            default: return {m * left, top, 0};
        }
    };
    auto closeIn = [&](int k) {
        switch (k % 4) {
            case 0: top -= gap; break;
            case 1: right -= gap; break;
            case 2: bottom += gap; break;
            default: left += gap; break;
        }
    };
    // The line side k runs on: far enough from the cannon?
    auto sideClear = [&](int k) {
        switch (k % 4) {
            case 0: return top - cy >= clear;
            case 1: return right >= clear;
            case 2: return cy - bottom >= clear;
            default: return -left >= clear;
        }
    };
    int k = 0;
    for (; k < sides; ++k) {
        const Vector3 c = cornerOf(k);
        const Vector3 p = pen.at();
        const float dx = c.x - p.x, dy = c.y - p.y;
        const float len = std::hypot(dx, dy);
        const bool last = k + 1 == sides || !sideClear(k + 1);
        if (last) {
            // The last side stops halfway along to its corner.
            pen.Forward(std::max(0.f, (len - corner) * 0.5f));
            return pen.Sample();
        }
        pen.Forward(len - corner);
        pen.Turn(corner, turn);
        closeIn(k);  // the line just run moves in for the next lap
    }
    return pen.Sample();
}

}  // namespace

Pen::Pen(float x, float y, float heading) : points_{{x, y, 0}}, heading_(heading) {}

Pen& Pen::Forward(float length) {
    if (length <= 0) return *this;
    const Vector3 p = points_.back();
    points_.push_back({p.x + length * std::cos(heading_ * DEG), p.y + length * std::sin(heading_ * DEG), 0});
    return *this;
}

Pen& Pen::Turn(float radius, float degrees) {
    const Vector3 p = points_.back();
    const float side = degrees > 0 ? 1.f : -1.f;
    // The bend's centre lies to the left (or right) of the heading.
    const float ch = (heading_ + side * 90) * DEG;
    const Vector3 c{p.x + radius * std::cos(ch), p.y + radius * std::sin(ch), 0};
    const float start = std::atan2(p.y - c.y, p.x - c.x);
    const int steps = std::max(2, static_cast<int>(std::abs(degrees) / 5));
    for (int i = 1; i <= steps; ++i) {
        const float a = start + side * std::abs(degrees) * DEG * i / steps;
        points_.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a), 0});
    }
    heading_ += degrees;
    return *this;
}

Pen& Pen::To(float x, float y) {
    const Vector3 p = points_.back();
    if (std::hypot(x - p.x, y - p.y) < 1e-4f) return *this;
    heading_ = std::atan2(y - p.y, x - p.x) / DEG;
    points_.push_back({x, y, 0});
    return *this;
}

Nodes Pen::Sample(float spacing) const {
    Nodes out{points_.front()};
    float carried = 0;
    for (size_t i = 1; i < points_.size(); ++i) {
        Vector3 a = points_[i - 1];
        const Vector3 b = points_[i];
        float seg = std::hypot(b.x - a.x, b.y - a.y);
        while (carried + seg >= spacing) {
            const float t = (spacing - carried) / seg;
            a = a + (b - a) * t;
            seg = std::hypot(b.x - a.x, b.y - a.y);
            out.push_back(a);
            carried = 0;
        }
        carried += seg;
    }
    const Vector3 end = points_.back();
    if (std::hypot(end.x - out.back().x, end.y - out.back().y) > spacing * 0.3f)
        out.push_back(end);
    else
        out.back() = end;
    for (auto& p : out) p = {std::round(p.x * 100) / 100, std::round(p.y * 100) / 100, 0};
    return out;
}

Nodes ArenaU(int v, float side, bool fromLeft) {
    // Down one side, under the cannon, up the other, the far end hooking in.
    const float s = fromLeft ? 1.f : -1.f;
    const float top = Lerp(2.3f, 2.8f, Frac(v, 1)), bottom = Lerp(-4.0f, -4.5f, Frac(v, 3));
    const float r = Lerp(0.9f, 1.4f, Frac(v, 4));
    Pen pen(-s * SIDE, top, fromLeft ? 0.f : 180.f);
    pen.To(-s * (side - r), top).Turn(r, fromLeft ? -90.f : 90.f).To(-s * side, bottom + r);
    pen.Turn(r, fromLeft ? 90.f : -90.f).To(s * (side - r), bottom).Turn(r, fromLeft ? 90.f : -90.f);
    pen.To(s * side, top - r).Turn(Lerp(0.6f, 0.8f, Frac(v, 7)), fromLeft ? 180.f : -180.f);
    pen.Forward(Lerp(1.2f, 2.6f, Frac(v, 8)));
    return pen.Sample();
}

std::vector<Nodes> TwinHooks(int v) {
    // Each path down its side, round under and up toward the middle, a cannon between them.
    std::vector<Nodes> paths;
    for (float s : {-1.f, 1.f}) {
        const float side = Lerp(2.75f, X_MAX, Frac(v, 1)), r = Lerp(0.65f, 0.8f, Frac(v, 2));
        Pen pen(s * SIDE, Lerp(2.7f, 3.2f, Frac(v, 3)), s < 0 ? 0.f : 180.f);
        pen.To(s * (side - 0.8f), pen.at().y).Turn(0.8f, s < 0 ? -90.f : 90.f).To(s * side, Lerp(-3.3f, -3.9f, Frac(v, 4)));
        pen.Turn(r, s < 0 ? 180.f : -180.f).Forward(Lerp(3.0f, 4.2f, Frac(v, 5)));
        paths.push_back(pen.Sample());
    }
    return paths;
}

Layout Make(Family family, int v) {
    const float f1 = Frac(v, 1), f2 = Frac(v, 2), f3 = Frac(v, 3), f4 = Frac(v, 4);
    const bool left = v % 2 == 0;
    Layout l;
    switch (family) {
        case Family::Rows: {
            const int rows = 4 + v % 3;
            const float top = Lerp(4.45f, 3.9f, f2);
            const float bottom = -2.35f;
            const float spacing = std::min(Lerp(1.05f, 1.5f, f1), (top - bottom) / (rows - 1));
            const float f5 = Frac(v, 5);
            l.paths.push_back(Rows(-X_MAX + (left ? 0 : f5 * 0.8f), X_MAX - (left ? f5 * 0.8f : 0), top, spacing, rows, left,
                                   Lerp(0.35f, 0.6f, f3), Lerp(0.f, 1.2f, f4)));
            l.family = "rows";
            break;
        }
        case Family::SlideRows: {
            // Rows above a cannon that slides along the bottom.
            const int rows = 4 + v % 3;
            const float top = Lerp(4.45f, 4.0f, f2);
            const float spacing = std::min(Lerp(1.05f, 1.35f, f1), (top + 2.7f) / (rows - 1));
            l.paths.push_back(Rows(-X_MAX, X_MAX, top, spacing, rows, left, Lerp(0.3f, 0.7f, f3), Lerp(0.f, 1.4f, f4)));
            l.cannon = {0, -4.3f, 0};
            l.slidingCannon = true;
            l.family = "rows over a sliding cannon";
            break;
        }
        case Family::Columns: {
            const int columns = 4 + v % 2;
            const float bottom = Lerp(-2.2f, -1.4f, f2);
            const float f5 = Frac(v, 5);
            const int count = columns - (f5 < 0.3f ? 1 : 0);
            l.paths.push_back(Columns(-X_MAX + f1 * 0.5f, X_MAX - f1 * 0.5f, Y_TOP - Frac(v, 6) * 0.6f, bottom, count, left,
                                      Lerp(0.4f, 0.75f, f3)));
            l.cannon = {Lerp(-0.4f, 0.4f, f4), -3.6f, 0};
            l.family = "columns";
            break;
        }
        case Family::Spiral: {
            const float ey = Lerp(1.15f, 1.4f, f1);
            const float outer = X_MAX - 0.05f;
            const float cy = Lerp(-0.35f, 0.25f, f2);
            const float inner = Lerp(1.35f, 1.55f, f3);
            const float turns = std::min(Lerp(1.3f, 1.75f, f4), (outer - inner) / 0.86f);
            l.paths.push_back(Spiral(cy, outer, inner, turns, std::min(ey, (Y_TOP - cy) / outer), left));
            l.cannon = {0, cy, 0};
            l.family = "spiral";
            break;
        }
        case Family::Horseshoe: {
            const float cy = Lerp(-0.4f, 0.3f, f2);
            const float h = (std::min(Y_TOP - cy, cy - Y_BOTTOM) - 0.05f) * Lerp(0.78f, 1.f, Frac(v, 5));
            const float gap = Lerp(0.92f, 1.3f, f1);
            const int sides = 6 + v % 3;
            l.paths.push_back(RectSpiral(cy, Lerp(2.55f, X_MAX, f4), h, gap, Lerp(0.55f, 1.0f, f3), sides, left));
            l.cannon = {0, cy, 0};
            l.family = "square spiral";
            break;
        }
        case Family::Snake: {
            // A long serpentine over the whole height, the cannon in a gap at the bottom middle.
            const int rows = 6 + v % 2;
            const float top = Lerp(4.55f, 4.3f, f2);
            const float spacing = std::min(1.2f, (top + 2.45f) / (rows - 1));
            l.paths.push_back(Rows(-X_MAX, X_MAX, top, spacing, rows, left, Lerp(0.25f, 0.45f, f3), Lerp(0.2f, 0.9f, f4)));
            l.cannon = {0, -3.7f, 0};
            l.family = "long serpentine";
            break;
        }
        case Family::TwinColumns: {
            const int columns = 2 + v % 2;
            const float bottom = Lerp(-2.2f, -1.3f, f2);
            const float mid = Lerp(0.3f, 0.5f, f3);
            l.paths.push_back(Columns(-X_MAX, -mid, Y_TOP, bottom, columns, true, Lerp(0.3f, 0.7f, f4)));
            l.paths.push_back(Columns(mid, X_MAX, Y_TOP, bottom + Lerp(0.f, 0.6f, f1), columns, false, Lerp(0.3f, 0.7f, f4)));
            l.cannon = {0, -3.6f, 0};
            l.family = "two column runs";
            break;
        }
        case Family::TwinSpirals: {
            // One spiral above and one below a cannon in the middle.
            const float outer = Lerp(2.6f, X_MAX - 0.05f, f4);
            const float ey = Lerp(0.5f, 0.62f, f1) * (X_MAX - 0.05f) / outer;
            const float cyTop = Y_TOP - ey * outer - 0.02f;
            const float cyBottom = Y_BOTTOM + ey * outer + 0.02f;
            const float turns = Lerp(0.9f, 1.35f, f2);
            const float inner = outer - turns * 1.75f;
            l.paths.push_back(Spiral(cyTop, outer, std::max(inner, 0.6f), turns, ey, left));
            l.paths.push_back(Spiral(cyBottom, outer, std::max(inner, 0.6f), turns, ey, !left, true));
            l.cannon = {0, Lerp(-0.2f, 0.2f, f3), 0};
            l.family = "two spirals";
            break;
        }
        case Family::Arena: {
            l.cannon = {0, -1.9f, 0};
            if (v % 2 == 0) {
                // A spiral around the cannon, low enough to leave the top to the boss.
                const float cy = -1.9f;
                const float ey = Lerp(0.86f, 0.92f, f1);
                const float outer = std::min(X_MAX - 0.05f, (cy - Y_BOTTOM) / ey);
                const float inner = Lerp(1.45f, 1.6f, f3);
                const float turns = std::min(Lerp(1.0f, 1.5f, f2), (outer - inner) / (1.0f / ey));
                l.paths.push_back(Spiral(cy, outer, inner, turns, ey, (v / 2) % 2 == 0, true));
                l.family = "arena spiral";
            } else {
                l.paths.push_back(ArenaU(v, Lerp(2.7f, X_MAX, f2), (v / 2) % 2 == 0));
                l.family = "arena U";
            }
            break;
        }
        case Family::Count:
            break;
    }
    return l;
}

}  // namespace PathShapes
