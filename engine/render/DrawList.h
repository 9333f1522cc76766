#pragma once
// What a frame drew, item by item, and what changed since the frame before: the pixels a frame
// can differ in from the last one lie under the items that are new, gone or moved in the drawing
// order. A software target keeps its last frame and redraws only those rectangles.
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpanImage.h"

namespace engine {

/// A set of pixels kept as disjoint rectangles; neighbours that mostly overlap are merged into
/// one, so a moving picture (its old and new place) costs one rectangle, not a dozen slivers.
class DamageRegion {
public:
    void Clear() {
        rects_.clear();
        area_ = 0;
    }
    /// Adds the part of `r` not yet covered; true when that was anything.
    bool Add(const PixelRect& r);
    bool Overlaps(const PixelRect& r) const;
    const std::vector<PixelRect>& rects() const { return rects_; }
    int64_t area() const { return area_; }

private:
    std::vector<PixelRect> rects_;
    int64_t area_ = 0;  // of the rectangles, which never overlap
    std::vector<PixelRect> pieces_, next_;
};

/// How an item's drawing may be cut to a rectangle and still give, inside it, exactly the
/// pixels of the uncut drawing.
enum class ClipKind : uint8_t {
    Exact,  // cut per rectangle; pixels outside it untouched
    Whole,  // drawn only whole: the rectangles to redraw must take in all of it
};

/// One drawing call of a frame, with everything its pixels depend on besides what lies below.
struct DrawItem {
    Quad quad;                   // for a quad; `quad.texture` is only valid within its frame
    // What the pixels depend on: the quad's fields as bits, or fewer when the drawing reads fewer
    // (an unscaled copy lands on whole pixels, so a sub-pixel move changes nothing).
    uint32_t key[16] = {};
    uint64_t texture = 0;        // the texture's serial (0: none), never reused
    uint32_t firstVertex = 0;    // triangles: the frame's vertices [first, first + count)
    uint32_t vertexCount = 0;
    bool triangles = false;
    // An unscaled blit: key[0] and key[1] are the whole-pixel corner it lands at, and nothing
    // else of its place counts. `inside`: all of it lies within the output (none cut away).
    bool placed = false, inside = false;
    ClipKind clip = ClipKind::Exact;
    PixelRect bounds;            // every pixel it may write, within the output
    uint64_t hash = 0;
};

/// A frame's items in drawing order over one clear colour.
struct DrawList {
    std::vector<DrawItem> items;
    std::vector<Vertex> vertices;
    Color clear{};
    int width = 0, height = 0;

    void Reset();
    /// Fills `hash` from the identity fields; `placedOnly` takes the item's `key` as it stands,
    /// otherwise it is made from all of the quad.
    void Seal(DrawItem& item, bool placedOnly = false) const;
    bool Same(const DrawItem& a, const DrawList& other, const DrawItem& b) const;
};

/// The region of `cur` that may differ from `prev` (same output size and clear colour): the
/// bounds of every item of one not matched, in order, by an identical item of the other; then
/// grown until each `Whole` item it touches lies wholly inside. False when the region is not
/// worth tracking (more than `maxShare` of the output, or too fragmented): redraw it all. The
/// first `kept` items, the same in both and never redrawn (their pixels are kept), spread nothing.
bool FindDamage(const DrawList& prev, const DrawList& cur, DamageRegion& region, size_t kept = 0,
                double maxShare = 0.6);

}  // namespace engine
