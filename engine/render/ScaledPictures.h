#pragma once
// Pictures stretched to whole-pixel sizes, kept for their next draws: a burst swells through the
// same sizes at every pop, so from its third pop on each size is sampled once and then copied.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/render/SpanImage.h"

namespace engine {

class ScaledPictures {
public:
    /// Keeps at most `budgetBytes` of pictures, the least recently drawn going first.
    explicit ScaledPictures(size_t budgetBytes) : budget_(budgetBytes) {}

    /// `q`'s source rectangle of `image` (the texture `serial`) stretched over a `q.w` × `q.h`
    /// rectangle at the origin, untinted, as DrawTurned samples it (`q` is upright, its size whole
    /// pixels; its place and tint are not read). Null until a third frame meets the stretch (most
    /// are never met again, many only once more), and for one that would take more than a
    /// quarter of the budget.
    const SpanImage* Get(uint64_t serial, const SpanImage& image, const SpanImage::Turned& q, uint64_t frame);

    size_t bytes() const { return bytes_; }

private:
    struct Key {
        uint64_t serial = 0;
        float sx = 0, sy = 0, sw = 0, sh = 0;
        int w = 0, h = 0;
        bool clamp = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        std::unique_ptr<SpanImage> picture;
        size_t bytes = 0;
    };
    static constexpr size_t kSeenLimit = 4096;
    size_t budget_ = 0, bytes_ = 0;
    std::list<Entry> entries_;  // the most recently drawn first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    struct Seen {
        uint64_t frame = 0;  // the last frame that met it
        int frames = 0;      // how many frames met it
    };
    static constexpr int kFramesBeforePicture = 3;
    std::unordered_map<Key, Seen, KeyHash> seen_;  // stretches met, not yet kept
};

}  // namespace engine
