#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr size_t kMaxRects = 256;  // beyond this the bookkeeping costs more than a whole redraw

// The quad's fields that decide its pixels, as raw bits: equal bits draw equal pixels.
void QuadBits(const Quad& q, uint32_t out[16]) {
    const float f[15] = {q.sx, q.sy, q.sw, q.sh, q.x, q.y, q.w, q.h, q.angle, q.cx, q.cy,
                         q.color.r, q.color.g, q.color.b, q.color.a};
    std::memcpy(out, f, sizeof f);
    out[15] = (q.flipX ? 1u : 0u) | (q.flipY ? 2u : 0u);
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

bool SameVertex(const Vertex& a, const Vertex& b) { return std::memcmp(&a, &b, sizeof(Vertex)) == 0; }

// r minus o, as up to four disjoint pieces appended to `out`.
void Subtract(const PixelRect& r, const PixelRect& o, std::vector<PixelRect>& out) {
    const PixelRect i = r.Intersect(o);
    if (i.empty()) {
        out.push_back(r);
        return;
    }
    if (r.y0 < i.y0) out.push_back({r.x0, r.y0, r.x1, i.y0});
    if (i.y1 < r.y1) out.push_back({r.x0, i.y1, r.x1, r.y1});
    if (r.x0 < i.x0) out.push_back({r.x0, i.y0, i.x0, i.y1});
    if (i.x1 < r.x1) out.push_back({i.x1, i.y0, r.x1, i.y1});
}

}  // namespace

bool DamageRegion::Add(const PixelRect& in) {
    if (in.empty()) return false;
    // Mostly a moved picture's new place overlaps its old one, or a shadow its ball.
    for (const PixelRect& e : rects_)
        if (e.Contains(in)) return false;
    const int64_t before = area_;
    PixelRect r = in;
    // Take in a neighbour when the box around both wastes little (a quarter of what they cover).
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            const PixelRect& e = rects_[i];
            const PixelRect u = r.Union(e);
            const int64_t covered = r.area() + e.area() - r.Intersect(e).area();
            if (u.area() - covered > covered / 4) continue;
            r = u;
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    // What of r the others already cover is cut away; rectangles inside r go.
    std::erase_if(rects_, [&](const PixelRect& e) { return r.Contains(e); });
    pieces_.assign(1, r);
    for (const PixelRect& e : rects_) {
        if (!e.Overlaps(r)) continue;
        next_.clear();
        for (const PixelRect& p : pieces_) Subtract(p, e, next_);
        pieces_.swap(next_);
        if (pieces_.empty()) break;
    }
    rects_.insert(rects_.end(), pieces_.begin(), pieces_.end());
    area_ = 0;
    for (const PixelRect& e : rects_) area_ += e.area();
    return area_ > before;
}

bool DamageRegion::Overlaps(const PixelRect& r) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const PixelRect& e) { return e.Overlaps(r); });
}

void DrawList::Reset() {
    items.clear();
    vertices.clear();
}

void DrawList::Seal(DrawItem& item, bool placedOnly) const {
    if (!placedOnly) QuadBits(item.quad, item.key);
    uint64_t h = Mix(item.texture, item.triangles ? 1 : 0);
    for (uint32_t b : item.key) h = Mix(h, b);
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        uint32_t v[8];
        static_assert(sizeof(Vertex) == sizeof v);
        std::memcpy(v, &vertices[item.firstVertex + i], sizeof v);
        for (uint32_t b : v) h = Mix(h, b);
    }
    item.hash = h;
}

bool DrawList::Same(const DrawItem& a, const DrawList& other, const DrawItem& b) const {
    if (a.hash != b.hash || a.texture != b.texture || a.triangles != b.triangles || a.vertexCount != b.vertexCount ||
        a.clip != b.clip || a.bounds != b.bounds)
        return false;
    if (std::memcmp(a.key, b.key, sizeof a.key) != 0) return false;
    for (uint32_t i = 0; i < a.vertexCount; ++i)
        if (!SameVertex(vertices[a.firstVertex + i], other.vertices[b.firstVertex + i])) return false;
    return true;
}

bool FindDamage(const DrawList& prev, const DrawList& cur, DamageRegion& region, size_t kept, double maxShare) {
    region.Clear();
    const int64_t limit = static_cast<int64_t>(maxShare * static_cast<double>(int64_t{cur.width} * cur.height));
    // The last frame's items by hash; each is matched at most once, the earliest unmatched first.
    std::vector<std::pair<uint64_t, uint32_t>> byHash(prev.items.size());
    for (uint32_t i = 0; i < prev.items.size(); ++i) byHash[i] = {prev.items[i].hash, i};
    std::sort(byHash.begin(), byHash.end());
    std::vector<bool> used(prev.items.size(), false);
    auto add = [&](const PixelRect& r) { return region.Add(r) && (region.area() > limit || region.rects().size() > kMaxRects); };
    // A matched item drawn out of the last frame's order (it passed another) counts as changed:
    // outside the region every pixel then sees the same items in the same order as before.
    int64_t lastMatched = -1;
    for (const DrawItem& item : cur.items) {
        auto it = std::lower_bound(byHash.begin(), byHash.end(), std::pair<uint64_t, uint32_t>{item.hash, 0});
        int64_t match = -1;
        for (; it != byHash.end() && it->first == item.hash; ++it) {
            if (!used[it->second] && cur.Same(item, prev, prev.items[it->second])) {
                match = it->second;
                break;
            }
        }
        if (match >= 0) used[static_cast<size_t>(match)] = true;
        if (match >= 0 && match > lastMatched) {
            lastMatched = match;
            continue;
        }
        if (add(item.bounds)) return false;
    }
    for (size_t i = 0; i < prev.items.size(); ++i)
        if (!used[i] && add(prev.items[i].bounds)) return false;
    // An item drawn only whole spreads the region over all of it, which may reach further ones.
    for (bool grew = !region.rects().empty(); grew;) {
        grew = false;
        for (size_t i = kept; i < cur.items.size(); ++i) {
            const DrawItem& item = cur.items[i];
            if (item.clip != ClipKind::Whole || !region.Overlaps(item.bounds)) continue;
            if (region.Add(item.bounds)) {
                grew = true;
                if (region.area() > limit || region.rects().size() > kMaxRects) return false;
            }
        }
    }
    return true;
}

}  // namespace engine
