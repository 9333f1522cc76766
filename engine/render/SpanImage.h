#pragma once
// A picture kept in memory with each row cut into runs of opaque and of translucent pixels;
// fully transparent pixels are left out. Drawing it skips what is empty, copies what is opaque and
// blends only the edges, which on a software target is several times cheaper than blending every
// pixel of the rectangle (a full-screen overlay that is mostly empty, a ball that is mostly solid).
#include <cstdint>
#include <vector>

namespace engine {

/// A 32-bit target: ARGB (or XRGB) pixels, `pitch` pixels from one row to the next.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

/// Whole pixels [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    int64_t area() const { return empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    PixelRect Intersect(const PixelRect& o) const {
        return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
    }
    PixelRect Union(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1, y1 > o.y1 ? y1 : o.y1};
    }
    bool Overlaps(const PixelRect& o) const { return !Intersect(o).empty(); }
    /// `o` lies within this one (an empty `o` lies anywhere).
    bool Contains(const PixelRect& o) const { return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1); }
    bool operator==(const PixelRect&) const = default;
};

class SpanImage {
public:
    /// From straight (not premultiplied) ARGB32 pixels.
    SpanImage(const uint32_t* straightArgb, int w, int h);
    /// The same, keeping the given pixels (w × h of them).
    SpanImage(std::vector<uint32_t>&& straightArgb, int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }
    /// The picture's straight ARGB pixels, row after row.
    const uint32_t* pixels() const { return px_.data(); }

    /// Draws the source rectangle (sx, sy, sw, sh) unscaled with its top-left at (dx, dy), clipped
    /// to the target and to the picture. `blend` alpha-blends over what is there; otherwise the
    /// pixels are copied as they are (a picture with no transparency). A `tint` other than white
    /// (ARGB) scales each pixel's channels and alpha and blends the result as SDL's tinted blit
    /// does, to the bit, whatever `blend` says.
    void Draw(const PixelTarget& dst, int sx, int sy, int sw, int sh, int dx, int dy, bool blend,
              uint32_t tint = 0xffffffffu) const;

    /// A turned quad: the source rectangle stretched over the destination rectangle (x, y, w, h),
    /// turned `degrees` clockwise about (x + cx, y + cy) and mirrored as asked, sampled
    /// bilinearly, tinted by `tint` (ARGB, white leaves it) and blended. Beyond the source
    /// rectangle's edge the picture is clear (a turned edge is smoothed), or with `clampEdges` its
    /// edge texels go on (an upright stretch, a slice of a larger picture, keeps its edges crisp).
    struct Turned {
        float sx = 0, sy = 0, sw = 0, sh = 0;
        float x = 0, y = 0, w = 0, h = 0;
        float degrees = 0, cx = 0, cy = 0;
        bool flipX = false, flipY = false;
        uint32_t tint = 0xffffffffu;
        bool clampEdges = false;
    };
    /// How the samples are computed: eight at a time along upright rows where the processor has
    /// AVX2, four at a time with SSE2 where the target has it, else one by one. All give the very
    /// same pixels; `FourWide` keeps to four at a time, `Scalar` forces the one-by-one path, over
    /// every pixel (the others skip the stretches of an upright row that sample only clear texels).
    enum class Sampler { Fastest, FourWide, Scalar };
    /// With `clip`, only the pixels inside it are drawn, each exactly as the whole drawing has it.
    void DrawTurned(const PixelTarget& dst, const Turned& q, const PixelRect* clip = nullptr,
                    Sampler sampler = Sampler::Fastest) const;
    /// The pixels DrawTurned would blend, as a picture of their own whose top-left lands at
    /// (x, y): drawing it blended there draws the same turned quad, at the cost of a plain copy.
    SpanImage Turn(const Turned& q, int& x, int& y) const;
    /// The pixels DrawTurned blends on a `width` × `height` target, sampled exactly as there, as a
    /// picture whose top-left lands at `at`'s: drawn blended there it gives the very same pixels.
    SpanImage TurnOnTarget(const Turned& q, int width, int height, PixelRect& at) const;

    /// The smallest rectangle holding every pixel that is not fully transparent (empty when none).
    const PixelRect& content() const { return content_; }
    /// A rectangle of whole pixels holding every pixel a turned quad may touch.
    static PixelRect TurnedBounds(const Turned& q);

    /// A float screen coordinate as an int, saturated (NaN gives `lo`), for the int Draw above.
    static int ToPixel(float v, int lo = -(1 << 30), int hi = 1 << 30);

private:
    static void TurnedCorners(const Turned& q, float& minX, float& minY, float& maxX, float& maxY);
    void CutRuns();
    void Blit(const PixelTarget& dst, int x0, int y0, int x1, int y1, int dx, int dy, bool blend, uint32_t tint) const;

    // Samples the turned quad into `dst`: blended over it, or with `keep`, stored as sampled.
    // The sampling's geometry is that of a `width` × `height` target whose pixel (x, y) is
    // stored at `dst`'s (x - ox, y - oy).
    struct Frame {
        int width = 0, height = 0, ox = 0, oy = 0;
    };
    void Sample(const PixelTarget& dst, const Turned& q, bool keep, const PixelRect* clip, const Frame& frame,
                Sampler sampler) const;
    // What every sample of one drawing shares: the source rectangle's texels [sx0, sx1) × [sy0,
    // sy1) (others count as clear), where all four of a sample's texels are inside, the tint.
    struct SpanSetup {
        int sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
        unsigned innerU = 0, innerV = 0;
        uint32_t tint = 0xffffffffu;
        bool tinted = false, keep = false, clamp = false;
    };
    // `n` samples along a row into out[0, n), the first at (u, v) in 16.16 texels, each next one
    // (du, dv) further.
    void SampleSpan(uint32_t* out, int n, int32_t u, int32_t v, int32_t du, int32_t dv, const SpanSetup& k,
                    Sampler sampler) const;
    // The samples of an upright row [first, last) of `row` (the first at u, each next du > 0
    // further) that may not be clear; the others would leave the target as it is.
    void SampleLive(uint32_t* row, int first, int last, int32_t u, int32_t v, int32_t du, const SpanSetup& k,
                    Sampler sampler) const;
    static constexpr int kLiveRow = 32;  // rows narrower are sampled whole
    static constexpr int kLiveGap = 12;  // clear gaps of fewer samples are sampled through
    void SamplePixel(uint32_t* out, int32_t u, int32_t v, const SpanSetup& k) const;
    uint32_t Texel(int x, int y, const SpanSetup& k) const;
    struct Run {
        uint16_t x = 0, len = 0;
        bool opaque = false;
    };
    int w_ = 0, h_ = 0;
    std::vector<uint32_t> px_;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  // runs of row y are [rowStart_[y], rowStart_[y + 1])
    PixelRect content_;
};

}  // namespace engine
