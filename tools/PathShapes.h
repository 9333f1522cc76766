#pragma once
// Path layouts for a portrait phone screen, drawn as a pen that goes straight and turns on round
// bends, then handed out as editor nodes close enough together that the game's spline follows
// the drawn curve. Used by the campaign generator.
#include <vector>

#include "engine/math/Vector3.h"

namespace PathShapes {

using Nodes = std::vector<engine::Vector3>;

/// A pen on the x-y plane: heading in degrees, 0 along +x, counter-clockwise positive.
class Pen {
public:
    Pen(float x, float y, float heading);
    /// Straight on for `length`.
    Pen& Forward(float length);
    /// A round bend of `radius` through `degrees` (positive: to the left).
    Pen& Turn(float radius, float degrees);
    /// Straight to a point (the heading follows).
    Pen& To(float x, float y);
    engine::Vector3 at() const { return points_.back(); }
    float heading() const { return heading_; }
    /// The drawn curve as nodes every `spacing` world units.
    Nodes Sample(float spacing = 0.4f) const;

private:
    std::vector<engine::Vector3> points_;
    float heading_;
};

/// One level's layout: one or two paths, the cannon, and how it aims.
struct Layout {
    std::vector<Nodes> paths;
    engine::Vector3 cannon{0, -3.6f, 0};
    bool slidingCannon = false;  // the "Up" cannon along its row
    const char* family = "";
};

/// The families of layouts; `variant` picks the shape's own proportions, so every variant of a
/// family differs from the others.
enum class Family { Rows, Columns, Spiral, Horseshoe, Snake, TwinSpirals, TwinColumns, SlideRows, Arena, Count };

/// The arena of a boss: the cannon at (0, -1.9) and the band above y = 2.9 left to the boss.

Layout Make(Family family, int variant);

/// A boss arena's U: down the side at |x| = `side`, under the cannon at (0, -1.9), up the other
/// side and hooking in, entering from the side `fromLeft` names.
Nodes ArenaU(int variant, float side, bool fromLeft);
/// Two hooks, one down each side and up toward a cannon in the middle (about (0, -1)).
std::vector<Nodes> TwinHooks(int variant);

}  // namespace PathShapes
