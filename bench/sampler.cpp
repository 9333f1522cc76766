// The software renderer's own drawing of what SDL would stretch, turn or tint, in ns per output
// pixel (the `ns_per_px` counter; the library prints it with an "s"): the cannon's 150 × 150
// base turned, a 90 × 90 pop glow stretched to 137 and fading and a 128 × 128 shock ring
// stretched to 393, with the fastest sampler there is (eight at a time with AVX2), the
// four-at-a-time one and the one-by-one one; and an upright tinted text shadow, blitted as SDL tints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/SpanImage.h"

using namespace engine;

namespace {

// A round picture: opaque inside, a soft rim, clear corners, like the game's art.
std::vector<uint32_t> Disc(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            const float edge = (0.5f - std::sqrt(dx * dx + dy * dy)) * static_cast<float>(w) / 3;
            const uint32_t a = static_cast<uint32_t>(std::clamp(edge, 0.f, 1.f) * 255.f + 0.5f);
            px[static_cast<size_t>(y) * w + x] = (a << 24) | ((x * 5 & 255u) << 16) | ((y * 3 & 255u) << 8) | 0x60u;
        }
    }
    return px;
}

// A thin bright ring and a fainter one inside it, clear elsewhere: a big burst's shock ring.
std::vector<uint32_t> Ring(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    auto band = [](float r, float at, float width, float alpha) {
        return std::clamp(width / 2 + 0.5f - std::fabs(r - at), 0.f, 1.f) * alpha;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = x + 0.5f - w / 2.f, dy = y + 0.5f - h / 2.f, r = std::sqrt(dx * dx + dy * dy);
            const float a = std::max(band(r, 0.44f * w, 0.06f * w, 0.9f), band(r, 0.38f * w, 0.03f * w, 0.35f));
            const uint32_t A = static_cast<uint32_t>(a * 255.f + 0.5f);
            px[static_cast<size_t>(y) * w + x] = (A << 24) | (A << 16) | (A * 95 / 100 << 8) | (A * 7 / 10);
        }
    }
    return px;
}

struct Kind {
    int w, h;
    float dw, dh, degrees;
    uint32_t tint;
};
const Kind kKinds[] = {{150, 150, 151, 151, 23.f, 0xffffffffu},  // the cannon's base while it aims
                       {90, 90, 137, 137, 0.f, 0x12ffffffu},     // a pop glow
                       {128, 128, 393, 393, 0.f, 0x80ffffffu}};  // a shock ring, grown and half faded

void BM_Sampler(benchmark::State& state) {
    const Kind& k = kKinds[state.range(0)];
    const SpanImage::Sampler samplers[] = {SpanImage::Sampler::Fastest, SpanImage::Sampler::FourWide,
                                           SpanImage::Sampler::Scalar};
    const auto sampler = samplers[state.range(1)];
    const bool ring = state.range(0) == 2;
    const SpanImage img((ring ? Ring(k.w, k.h) : Disc(k.w, k.h)).data(), k.w, k.h);
    const int side = ring ? 512 : 256;
    std::vector<uint32_t> target(static_cast<size_t>(side) * side, 0xff304050u);
    SpanImage::Turned q;
    q.sw = static_cast<float>(k.w), q.sh = static_cast<float>(k.h);
    q.x = 40.3f, q.y = 50.6f, q.w = k.dw, q.h = k.dh, q.cx = k.dw / 2, q.cy = k.dh / 2;
    q.degrees = k.degrees, q.tint = k.tint;
    const PixelRect box = SpanImage::TurnedBounds(q);
    for (auto _ : state) {
        img.DrawTurned(PixelTarget{target.data(), side, side, side}, q, nullptr, sampler);
        benchmark::DoNotOptimize(target.data());
    }
    state.counters["ns_per_px"] = benchmark::Counter(static_cast<double>(box.area()) * 1e-9,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_Sampler)
    ->ArgNames({"kind", "sampler"})  // sampler 0: the fastest there is, 1: four at a time, 2: one by one
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

void BM_TintedBlit(benchmark::State& state) {
    const int w = 124, h = 53;
    const SpanImage img(Disc(w, h).data(), w, h);
    std::vector<uint32_t> target(256 * 256, 0xff304050u);
    for (auto _ : state) {
        img.Draw(PixelTarget{target.data(), 256, 256, 256}, 0, 0, w, h, 40, 50, true, 0xff5a1f05u);
        benchmark::DoNotOptimize(target.data());
    }
    state.counters["ns_per_px"] = benchmark::Counter(w * h * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_TintedBlit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
