/*
 * Turns the smoothed paths of a level record into closely spaced points and measures them against
 * each other, the play area at several screen shapes and the cannon. PathsOf feeds Resample, whose
 * points go to Closest for the tightest spot and to Check for the sentences about faults.
 * ShapeDistance and SamePaths compare two records instead, with a step taken from each path's own
 * length. Nothing is kept between calls except the aspect list and the camera settings, both set
 * up on first use.
 */
#include "tools/LevelGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/chain/Sphere.h"
#include "game/level/PlaySceneData.h"
#include "services/CCamera.h"

namespace LevelGeometry {

namespace {

using engine::Vector3;

// The distance between centres at which two balls just touch.
constexpr float BALL = 2 * Sphere::RADIUS;
// Balls may touch, and a tight bend squeezes neighbours a little; a tenth of a ball is the most
// they may overlap.
constexpr float MIN_APART = BALL * 0.9f;
// Closest also uses this to turn a length into a number of samples. It compares samples pair by
// pair, so half the step means about four times the work.
constexpr float SAMPLE_STEP = 0.04f;
// Two layouts this close on average are one layout.
constexpr float SAME_SHAPE = 0.3f;

float Dist(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The format may hold up to three floating-point conversions; arguments it does not use are
// ignored, and text past 199 characters is cut off.
std::string Fmt(const char* f, double a, double b = 0, double c = 0) {
    char buf[200];
    std::snprintf(buf, sizeof buf, f, a, b, c);
    return buf;
}

// The paths count from zero and are equal when a path meets itself. The huge distance remains when
// no pair of samples qualifies.
struct Approach {
    float distance = 1e9f;
    Vector3 at{};
    int pathA = 0, pathB = 0;
};

Approach Closest(const std::vector<Waypoints>& sampled) {
    Approach best;
    for (size_t p = 0; p < sampled.size(); ++p) {
        const Waypoints& a = sampled[p];
        // On one path: places at least one ball spacing apart along it (the samples are evenly
        // spaced, so that is a number of samples).
        const size_t skip = static_cast<size_t>(std::ceil(BALL / SAMPLE_STEP));
        // A path with no more than `skip` samples yields no pair here.
        for (size_t i = 0; i < a.size(); ++i)
            for (size_t j = i + skip; j < a.size(); ++j) {
                const float d = Dist(a[i], a[j]);
                if (d < best.distance) best = {d, (a[i] + a[j]) * 0.5f, static_cast<int>(p), static_cast<int>(p)};
            }
        // Starting at p + 1 takes each pair of paths once, so pathA is below pathB for a meeting
        // of two paths.
        for (size_t q = p + 1; q < sampled.size(); ++q)
            for (const Vector3& u : a)
                for (const Vector3& v : sampled[q]) {
                    const float d = Dist(u, v);
                    if (d < best.distance) best = {d, (u + v) * 0.5f, static_cast<int>(p), static_cast<int>(q)};
                }
    }
    return best;
}

// A positive margin shrinks the area and a negative one widens it. With a ball's radius as margin,
// the whole ball has to fit.
bool Inside(const PlayArea& area, Vector3 p, float margin) {
    return p.x - margin >= area.left && p.x + margin <= area.right && p.y - margin >= area.bottom &&
           p.y + margin <= area.top;
}

}  // namespace

const std::vector<float>& SupportedAspects() {
    static const std::vector<float> aspects{16.f / 9, 18.f / 9, 19.5f / 9, 20.f / 9, 21.f / 9};
    return aspects;
}

PlayArea PlayAreaAt(float aspect) {
    static const CCamera::Settings camera = CCamera::LoadSettings("MainCamera");
    const PlaySceneData& layout = PlaySceneData::Default();
    // The width stays 900 and the height follows the aspect, 1600 at 16:9.
    const engine::Vector2 half = CCamera::VisibleHalfSize(camera, 900.f, 900.f * aspect);
    // The strips hang from the view's edges (the play HUD's header and footer).
    return {-half.x, half.x, -half.y + layout.footerHeight, half.y - layout.headerHeight};
}

// `step` must be above zero, or the inner loop would not end. With step 0.4 and points (0, 0), (1,
// 0), (1, 1), the first samples fall at x = 0.4 and 0.8; the remaining 0.2 is carried round the
// corner, so the next is (1, 0.2).
Waypoints Resample(const Waypoints& wp, float step) {
    Waypoints out;
    if (wp.empty()) return out;
    out.push_back(wp.front());
    float carried = 0;  // length walked since the last sample
    for (size_t i = 1; i < wp.size(); ++i) {
        Vector3 a = wp[i - 1];
        const Vector3 b = wp[i];
        float seg = Dist(a, b);
        while (carried + seg >= step) {
            // No division by zero: `carried` is below `step` here, so the loop is entered only
            // with a positive `seg`.
            const float t = (step - carried) / seg;
            a = a + (b - a) * t;
            seg = Dist(a, b);
            out.push_back(a);
            carried = 0;
        }
        carried += seg;
    }
    // The last gap may be shorter than `step`; an end that a sample has already reached is not
    // added twice.
    if (Dist(out.back(), wp.back()) > 1e-4f) out.push_back(wp.back());
    return out;
}

std::vector<Waypoints> PathsOf(const Attacks& a) {
    std::vector<Waypoints> paths;
    for (int p = 0; p < a.numPaths && p < static_cast<int>(a.pathNodes.size()); ++p)
        paths.push_back(GetSmoothPoints(a.pathNodes[p]));
    return paths;
}

float ClosestApproach(const Attacks& a) {
    std::vector<Waypoints> sampled;
    for (const Waypoints& wp : PathsOf(a)) sampled.push_back(Resample(wp, SAMPLE_STEP));
    return Closest(sampled).distance;
}

std::vector<std::string> Check(const Attacks& a) {
    std::vector<std::string> faults;
    std::vector<Waypoints> sampled;
    for (const Waypoints& wp : PathsOf(a)) sampled.push_back(Resample(wp, SAMPLE_STEP));

    // Only the single tightest spot is reported, however many places are too close.
    const Approach near = Closest(sampled);
    if (near.distance < MIN_APART) {
        const std::string where = near.pathA == near.pathB ? "path " + std::to_string(near.pathA + 1) + " comes back on itself"
                                                           : "paths 1 and 2 come together";
        // At a distance of 0.6 of a ball this reads 40 %.
        faults.push_back(where + Fmt(" at (%.2f, %.2f): balls there would be %.2f apart", near.at.x, near.at.y, near.distance) +
                         Fmt(", overlapping by %.0f %% of a ball", 100 * (1 - near.distance / BALL)));
    }

    // Each fault once a path, at the first screen shape that shows it.
    for (size_t p = 0; p < sampled.size(); ++p) {
        const Waypoints& wp = sampled[p];
        const std::string name = "path " + std::to_string(p + 1);
        bool hole = false, entry = false, leaves = false;
        for (float aspect : SupportedAspects()) {
            const PlayArea area = PlayAreaAt(aspect);
            const std::string shape = Fmt(" at 9:%.1f", aspect * 9);
            if (!hole && !Inside(area, wp.back(), Sphere::RADIUS)) {
                hole = true;
                faults.push_back(name + "'s end hole" + Fmt(" (%.2f, %.2f)", wp.back().x, wp.back().y) +
                                 " is outside the play area" + shape);
            }
            // Balls come in out of sight: off the screen's sides or from under a strip.
            if (!entry && Inside(area, wp.front(), 0.05f - Sphere::RADIUS)) {
                // The margin lets a ball's edge reach 0.05 into the area before the ball counts as
                // in sight, although its centre may still be outside.
                entry = true;
                faults.push_back(name + Fmt(" begins in sight at (%.2f, %.2f)", wp.front().x, wp.front().y) + shape);
            }
            // Skips the way in, where balls are still partly hidden. A path that is never fully
            // inside runs to the end here and gets no fault for leaving.
            size_t in = 0;
            while (in < wp.size() && !Inside(area, wp[in], Sphere::RADIUS)) ++in;
            for (size_t i = in; i < wp.size() && !leaves; ++i)
                if (!Inside(area, wp[i], Sphere::RADIUS)) {
                    leaves = true;
                    faults.push_back(name + Fmt(" leaves the play area at (%.2f, %.2f)", wp[i].x, wp[i].y) + shape);
                }
        }
    }

    if (a.cannonPosition) {
        const Vector3 c = *a.cannonPosition;
        // Treats the base as a circle: nearer than this, a ball on the path would overlap it.
        const float clear = PlaySceneData::Default().baseSize / 2 + Sphere::RADIUS;
        const bool sliding = a.shooterType != ShooterKinds::Type::Rotate;
        for (size_t p = 0; p < sampled.size(); ++p)
            for (const Vector3& q : sampled[p]) {
                // A sliding cannon sweeps its whole row.
                const float d = sliding ? std::abs(q.y - c.y) : Dist(q, c);
                if (d < clear) {
                    faults.push_back("path " + std::to_string(p + 1) + Fmt(" runs over the cannon at (%.2f, %.2f)", q.x, q.y));
                    // One sentence a path is enough, at the first sample that is too close.
                    break;
                }
            }
    }
    return faults;
}

// Points are paired from start to end, so the same curve run backwards counts as a different
// shape.
float ShapeDistance(const Waypoints& a, const Waypoints& b) {
    constexpr int N = 96;
    auto even = [](const Waypoints& wp) {
        float length = 0;
        for (size_t i = 1; i < wp.size(); ++i) length += Dist(wp[i - 1], wp[i]);
        // The lower limit keeps the step above zero for a path without length, as Resample needs.
        return Resample(wp, std::max(length / N, 1e-3f));
    };
    const Waypoints ra = even(a), rb = even(b);
    const size_t n = std::min(ra.size(), rb.size());
    if (n == 0) return 1e9f;
    float sum = 0;
    // Scales the index to each list, since their sizes can differ: with 50 and 97 points, i = 25
    // pairs point 25 with point 48.
    for (size_t i = 0; i < n; ++i) sum += Dist(ra[i * ra.size() / n], rb[i * rb.size() / n]);
    return sum / n;
}

bool SamePaths(const Attacks& a, const Attacks& b) {
    const std::vector<Waypoints> pa = PathsOf(a), pb = PathsOf(b);
    // Two records without paths are not called the same.
    if (pa.size() != pb.size() || pa.empty()) return false;
    if (pa.size() == 1) return ShapeDistance(pa[0], pb[0]) < SAME_SHAPE;
    const bool straight = ShapeDistance(pa[0], pb[0]) < SAME_SHAPE && ShapeDistance(pa[1], pb[1]) < SAME_SHAPE;
    // Both pairings must match in full, so one shared path out of two does not make a repeat.
    const bool swapped = ShapeDistance(pa[0], pb[1]) < SAME_SHAPE && ShapeDistance(pa[1], pb[0]) < SAME_SHAPE;
    return straight || swapped;
}

}  // namespace LevelGeometry
