#pragma once
// Path geometry: a dense polyline sampled once from a Catmull-Rom curve through the editor nodes,
// and the walks along it. Distances are measured along the straight segments between waypoints.
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"

using Waypoints = std::vector<engine::Vector3>;

/// Samples the uniform Catmull-Rom spline through `nodes` at (n + 2) * smoothing even steps in
/// the curve parameter, skipping t = 0: the last point is the last node. One node gives itself.
/// First and last nodes that coincide make a closed loop whose ends wrap smoothly.
Waypoints GetSmoothPoints(const std::vector<engine::Vector3>& nodes, int smoothing = 5);

/// The point `distance` along the path from `marker` (on the segment whose rear waypoint is
/// `pathMarker`), toward the entry for side -1 and toward the hole otherwise. On success the
/// result's segment (its rear waypoint) is stored in `pathIndex`; off either end, no result and
/// `pathIndex` is untouched.
std::optional<engine::Vector3> GetPosition(const Waypoints& wp, engine::Vector3 marker, int pathMarker,
                                           int side, float distance, int& pathIndex);

/// Straight-line distance from `position` to waypoint `pathIndex`.
float DistanceToIndex(const Waypoints& wp, engine::Vector3 position, int pathIndex);

/// Distance along the path from a forward to b; -a's DistanceToIndex when a is on a later segment.
float GetDistance(const Waypoints& wp, engine::Vector3 a, int aIndex, engine::Vector3 b, int bIndex);

/// Sum of the segment lengths from waypoint `pathIndex` to the last (the travelled part of the
/// current segment is not taken off).
float GetDistanceToEnd(const Waypoints& wp, int pathIndex);

/// How far along the path from its first waypoint `position` lies, taken as its projection on the
/// segment whose rear waypoint is `pathIndex` (clamped to that segment).
float DistanceFromStart(const Waypoints& wp, engine::Vector3 position, int pathIndex);
