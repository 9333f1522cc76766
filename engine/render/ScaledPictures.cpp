#include "engine/render/ScaledPictures.h"

#include <cstring>

namespace engine {

size_t ScaledPictures::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.serial * 0x9e3779b97f4a7c15ull;
    const float source[4] = {k.sx, k.sy, k.sw, k.sh};
    uint32_t parts[7] = {0, 0, 0, 0, static_cast<uint32_t>(k.w), static_cast<uint32_t>(k.h), k.clamp ? 1u : 0u};
    std::memcpy(parts, source, sizeof source);  // the floats' bits
    for (uint32_t p : parts) h = (h ^ p) * 0xff51afd7ed558ccdull;
    return static_cast<size_t>(h ^ (h >> 29));
}

const SpanImage* ScaledPictures::Get(uint64_t serial, const SpanImage& image, const SpanImage::Turned& q,
                                     uint64_t frame) {
    const int w = SpanImage::ToPixel(q.w), h = SpanImage::ToPixel(q.h);
    if (w <= 0 || h <= 0) return nullptr;
    // Pixels, runs and row starts: about five bytes a pixel.
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 5;
    if (bytes > budget_ / 4) return nullptr;
    const Key key{serial, q.sx, q.sy, q.sw, q.sh, w, h, q.clampEdges};
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return entries_.front().picture.get();
    }
    // A picture costs a sampling of all of it, twice what one drawing costs: worth it only for a
    // stretch that keeps coming back. Many come back once (a figure that swells and is covered
    // again the frame after), so a picture waits for the third frame that meets it.
    auto it = seen_.find(key);
    if (it == seen_.end()) {
        if (seen_.size() >= kSeenLimit) seen_.clear();
        seen_.emplace(key, Seen{frame, 1});
        return nullptr;
    }
    if (Seen& seen = it->second; seen.frame != frame) {
        seen.frame = frame;
        ++seen.frames;
    }
    if (it->second.frames < kFramesBeforePicture) return nullptr;
    seen_.erase(key);
    SpanImage::Turned at = q;
    at.x = 0, at.y = 0, at.w = static_cast<float>(w), at.h = static_cast<float>(h);
    at.degrees = 0, at.flipX = at.flipY = false;
    at.tint = 0xffffffffu;
    int x = 0, y = 0;
    auto picture = std::make_unique<SpanImage>(image.Turn(at, x, y));
    if (x != 0 || y != 0) return nullptr;  // an upright whole-pixel stretch starts at its corner
    while (!entries_.empty() && bytes_ + bytes > budget_) {
        bytes_ -= entries_.back().bytes;
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    entries_.push_front(Entry{key, std::move(picture), bytes});
    index_.emplace(key, entries_.begin());
    bytes_ += bytes;
    return entries_.front().picture.get();
}

}  // namespace engine
