#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/render/ScaledPictures.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpanImage.h"

using namespace engine;

namespace {

// Premultiplied ARGB: a w × h picture with transparent, opaque and translucent pixels mixed in
// every row and column, so that every kind of run starts and ends somewhere.
std::vector<uint32_t> Mixed(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int k = (x * 7 + y * 3) % 11;
            const uint32_t a = k < 3 ? 0 : (k < 7 ? 255 : static_cast<uint32_t>(20 + k * 20));
            const uint32_t r = (x * 37) % 256 * a / 255, g = (y * 53) % 256 * a / 255, b = 128 * a / 255;
            px[static_cast<size_t>(y) * w + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return px;
}

// Drawn into a memory surface, or through a window's software renderer (which batches its drawing).
std::vector<uint32_t> Frame(bool ownBlits, SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");  // a machine without a graphics card
    auto r = window ? SdlRenderer::ForWindow(window, false) : SdlRenderer::Offscreen(64, 48);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    EXPECT_TRUE(r) << SDL_GetError();
    if (!r) return {};
    if (window) {
        EXPECT_TRUE(r->software());
    }
    r->setOwnBlits(ownBlits);
    const std::vector<uint32_t> mixed = Mixed(23, 17);
    std::vector<uint32_t> solid(16 * 16, 0xFF2050A0u);
    auto sprite = r->CreateTexture(mixed.data(), 23, 17);
    auto opaque = r->CreateTexture(solid.data(), 16, 16);
    r->Clear({0.3f, 0.6f, 0.2f, 1});
    auto quad = [](const Texture* t, float x, float y) {
        Quad q;
        q.texture = t;
        q.x = x;
        q.y = y;
        q.w = static_cast<float>(t->width);
        q.h = static_cast<float>(t->height);
        return q;
    };
    r->Draw(quad(opaque.get(), 4.6f, 3.2f));
    // Overlapping, fractional and hanging off every edge.
    for (auto [x, y] : {std::pair{10.7f, 8.4f}, {-7.5f, -5.9f}, {50.2f, 38.8f}, {-3.f, 40.f}, {55.f, -9.f}})
        r->Draw(quad(sprite.get(), x, y));
    Quad part = quad(sprite.get(), 30, 20);  // a source rectangle, as a fill or a slice uses
    part.sx = 5;
    part.sy = 3;
    part.sw = part.w = 11;
    part.sh = part.h = 9;
    r->Draw(part);
    Quad solidRect;  // SDL's own drawing in between must stay in order with ours
    solidRect.x = 12;
    solidRect.y = 10;
    solidRect.w = solidRect.h = 10;
    solidRect.color = {1, 1, 1, 0.5f};
    r->Draw(solidRect);
    Quad tinted = quad(sprite.get(), 14.f, 12.f);
    tinted.color = {1, 0.5f, 0.5f, 0.7f};
    r->Draw(tinted);
    r->Draw(quad(sprite.get(), 16.f, 14.f));
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(r->ReadPixels(px, w, h));
    return px;
}

}  // namespace

// The renderer's own blitter must give exactly SDL's picture, in SDL's order.
TEST(SoftwareBlit, MatchesSdlPixelForPixel) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's pixels stay in memory
    SDL_Window* window = SDL_CreateWindow("blit", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    for (SDL_Window* target : {static_cast<SDL_Window*>(nullptr), window}) {
        const std::vector<uint32_t> sdl = Frame(false, target), own = Frame(true, target);
        ASSERT_EQ(sdl.size(), own.size());
        int differing = 0;
        for (size_t i = 0; i < sdl.size(); ++i) differing += sdl[i] != own[i];
        EXPECT_EQ(differing, 0) << (target ? "window" : "offscreen");
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Plain colours filled by our own blend give SDL's fill to the bit: every alpha over a
// background of every alpha, a dimming far larger than the target, rectangles hanging off its
// edges, and those SDL must cut itself (part pixels, no size).
std::vector<uint32_t> Fills(bool ownBlits, SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    auto r = window ? SdlRenderer::ForWindow(window, false) : SdlRenderer::Offscreen(64, 48);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    EXPECT_TRUE(r) << SDL_GetError();
    if (!r) return {};
    r->setOwnBlits(ownBlits);
    const std::vector<uint32_t> mixed = Mixed(23, 17);
    const uint32_t grey = 0xFF808080u;
    auto sprite = r->CreateTexture(mixed.data(), 23, 17);
    auto pixel = r->CreateTexture(&grey, 1, 1);
    r->Clear({0.3f, 0.6f, 0.2f, 0.5f});
    for (float x = -11; x < 64; x += 21)
        for (float y = -8; y < 48; y += 15) {
            Quad q;
            q.texture = sprite.get(), q.x = x, q.y = y, q.w = 23, q.h = 17;
            r->Draw(q);
        }
    auto fill = [&](const Texture* t, float x, float y, float w, float h, Color c) {
        Quad q;
        q.texture = t, q.x = x, q.y = y, q.w = w, q.h = h, q.color = c;
        r->Draw(q);
    };
    for (int k = 0; k < 16; ++k)  // a column each, alphas from 0 to 1
        fill(nullptr, static_cast<float>(k * 4), 0, 4, 20, {k / 15.f, 1 - k / 15.f, 0.5f, k / 15.f});
    fill(nullptr, -5, 30, 20, 40, {0.2f, 0.4f, 1, 0.6f});
    fill(nullptr, 20.5f, 22.25f, 9.75f, 5.5f, {1, 1, 1, 0.5f});  // part pixels: SDL's own
    fill(nullptr, 40, 25, 0, 0, {1, 0, 0, 1});                    // no size: SDL's own
    fill(pixel.get(), -2000, -2000, 4000, 4000, {1, 0.9f, 0.8f, 0.55f});
    fill(pixel.get(), 50, 40, 30, 30, {0, 0, 0, 1});
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(r->ReadPixels(px, w, h));
    return px;
}

TEST(SoftwareBlit, FillsGiveSdlsPixels) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("fill", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    for (const bool inWindow : {false, true}) {
        const std::vector<uint32_t> want = Fills(false, inWindow ? window : nullptr);
        const std::vector<uint32_t> got = Fills(true, inWindow ? window : nullptr);
        ASSERT_EQ(want.size(), got.size());
        const auto at = std::mismatch(want.begin(), want.end(), got.begin()).first - want.begin();
        EXPECT_EQ(at, static_cast<std::ptrdiff_t>(want.size()))
            << (inWindow ? "window" : "offscreen") << ": first differs at (" << at % 64 << ", " << at / 64 << ")";
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SoftwareBlit, SpanImageClipsToTargetAndSourceAndRefusesBadSizes) {
    const uint32_t px[6] = {0xFF0000FFu, 0x00000000u, 0xFF00FF00u, 0x80FF0000u, 0xFFFFFFFFu, 0xFF000000u};
    const SpanImage img(px, 3, 2);
    std::vector<uint32_t> out(4 * 3, 0xFF101010u);
    const PixelTarget t{out.data(), 2, 2, 4};  // a 2 × 2 window of a 4-wide buffer
    img.Draw(t, 0, 0, 3, 2, -1, 1, true);
    const std::vector<uint32_t> want = {0xFF101010u, 0xFF101010u, 0xFF101010u, 0xFF101010u,  //
                                        0xFF101010u, 0xFF00FF00u, 0xFF101010u, 0xFF101010u,  //
                                        0xFF101010u, 0xFF101010u, 0xFF101010u, 0xFF101010u};
    EXPECT_EQ(out, want);  // the transparent pixel is skipped; nothing lands outside the window
    img.Draw(t, 1, 0, 9, 9, 0, 0, false);  // a source larger than the picture is cut to it
    EXPECT_EQ(out[0], 0x00000000u);
    EXPECT_EQ(out[1], 0xFF00FF00u);
    EXPECT_EQ(out[4], 0xFFFFFFFFu);
    EXPECT_THROW(SpanImage(px, 0, 2), std::invalid_argument);
}

// A stretch is kept as a picture only once a third frame meets it (meeting it again within a
// frame does not count); then it is the very picture each time, as DrawTurned samples it.
TEST(SoftwareBlit, AStretchIsKeptFromTheThirdFrameThatMeetsIt) {
    const std::vector<uint32_t> px = Mixed(10, 8);
    const SpanImage img(px.data(), 10, 8);
    ScaledPictures pictures(1u << 20);
    SpanImage::Turned q;
    q.sw = 10, q.sh = 8, q.w = 15, q.h = 12;
    EXPECT_EQ(pictures.Get(7, img, q, 1), nullptr);
    EXPECT_EQ(pictures.Get(7, img, q, 1), nullptr);
    EXPECT_EQ(pictures.Get(7, img, q, 2), nullptr);
    const SpanImage* kept = pictures.Get(7, img, q, 3);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(pictures.Get(7, img, q, 4), kept);
    EXPECT_EQ(pictures.Get(8, img, q, 4), nullptr) << "another texture's stretch is met anew";
    std::vector<uint32_t> direct(15 * 12, 0xFF202020u), copied = direct;
    q.x = 0, q.y = 0;
    img.DrawTurned({direct.data(), 15, 12, 15}, q);
    kept->Draw({copied.data(), 15, 12, 15}, 0, 0, 15, 12, 0, 0, true);
    EXPECT_EQ(copied, direct);
}

// A quarter turn clockwise about the centre puts the top row down the right-hand column; a
// half-strength tint halves what shows; what falls off the target is cut away.
TEST(SoftwareBlit, TurnedQuadsLandWhereTheTurnPutsThem) {
    const uint32_t px[8] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu,   // top row
                            0xFF800000u, 0xFF008000u, 0xFF000080u, 0xFF808080u};  // bottom row
    const SpanImage img(px, 4, 2);
    std::vector<uint32_t> out(24 * 24, 0xFF000000u);
    const PixelTarget t{out.data(), 24, 24, 24};
    SpanImage::Turned q;
    q.sw = 4, q.sh = 2, q.x = 10, q.y = 10, q.w = 4, q.h = 2, q.cx = 2, q.cy = 1, q.degrees = 90;
    img.DrawTurned(t, q);
    auto near = [](uint32_t a, uint32_t b) {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)) > 4) return false;
        return true;
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(near(out[static_cast<size_t>(9 + i) * 24 + 12], px[i])) << i;
        EXPECT_TRUE(near(out[static_cast<size_t>(9 + i) * 24 + 11], px[4 + i])) << i;
        EXPECT_EQ(out[static_cast<size_t>(9 + i) * 24 + 13], 0xFF000000u) << "nothing beside the turned picture";
    }
    // Mirrored both ways and tinted to half: a half turn at half strength.
    std::fill(out.begin(), out.end(), 0xFF000000u);
    q.degrees = 360, q.flipX = q.flipY = true, q.tint = 0x80FFFFFFu;
    img.DrawTurned(t, q);
    EXPECT_TRUE(near(out[11 * 24 + 13], 0xFF800000u));  // the top-left red, now bottom-right
    EXPECT_TRUE(near(out[10 * 24 + 10], 0xFF404040u));  // the bottom-right grey, now top-left
    // Hanging off the top-left corner at an odd angle: clipped, never written outside.
    std::vector<uint32_t> big(30 * 30, 0xFF000000u);
    const PixelTarget inner{big.data() + 31, 28, 28, 30};  // a 28 × 28 window with a 1-pixel frame
    q = {};
    q.sw = 4, q.sh = 2, q.x = -3, q.y = -2, q.w = 40, q.h = 20, q.cx = 20, q.cy = 10, q.degrees = 33;
    img.DrawTurned(inner, q);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(big[static_cast<size_t>(i)], 0xFF000000u);
        EXPECT_EQ(big[static_cast<size_t>(i) * 30], 0xFF000000u);
        EXPECT_EQ(big[static_cast<size_t>(29) * 30 + i], 0xFF000000u);
        EXPECT_EQ(big[static_cast<size_t>(i) * 30 + 29], 0xFF000000u);
    }
    EXPECT_NE(big[5 * 30 + 5], 0xFF000000u);
}

// Coordinates from a runaway position (far off, at the edges of int, non-finite) draw nothing
// and write nothing outside the target; one just inside still lands.
TEST(SoftwareBlit, FarOffCoordinatesClipWithoutOverflow) {
    const uint32_t px[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFF0000FFu, 0xFF00FF00u};
    const SpanImage img(px, 2, 2);
    std::vector<uint32_t> out(8 * 8, 0xFF101010u);
    const PixelTarget t{out.data(), 8, 8, 8};
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Far { int sx, sy, sw, sh, dx, dy; };
    for (const Far& f : {Far{0, 0, 2, 2, kMax, 0}, Far{0, 0, 2, 2, kMin, kMin}, Far{0, 0, kMax, kMax, kMax - 1, 0},
                         Far{kMin, kMin, kMax, kMax, 0, 0}, Far{kMax, 0, kMax, 2, kMin, 0}, Far{0, 0, 2, 2, 1, kMax}}) {
        img.Draw(t, f.sx, f.sy, f.sw, f.sh, f.dx, f.dy, true);
        img.Draw(t, f.sx, f.sy, f.sw, f.sh, f.dx, f.dy, false);
    }
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint32_t p) { return p == 0xFF101010u; }));
    img.Draw(t, 0, 0, 2, 2, SpanImage::ToPixel(7.f), SpanImage::ToPixel(1e30f), false);
    img.Draw(t, 0, 0, 2, 2, SpanImage::ToPixel(std::nanf("")), SpanImage::ToPixel(-1e30f), false);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint32_t p) { return p == 0xFF101010u; }));
    img.Draw(t, 0, 0, 2, 2, 7, 7, false);
    EXPECT_EQ(out[63], 0xFF0000FFu);

    SpanImage::Turned q;
    q.sw = 2, q.sh = 2, q.w = 2, q.h = 2, q.degrees = 30;
    for (float x : {1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        q.x = x, q.y = x;
        img.DrawTurned(t, q);
    }
    q.x = 1, q.y = 1, q.w = std::nanf(""), q.degrees = std::nanf("");
    img.DrawTurned(t, q);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0xFF101010u), 63);
}

// A turn kept as a picture of its own draws the frame the turn itself draws.
TEST(SoftwareBlit, AKeptTurnDrawsWhatTheTurnDraws) {
    const std::vector<uint32_t> px = Mixed(40, 30);
    const SpanImage img(px.data(), 40, 30);
    struct Case {
        float x, y, degrees;
        bool flip;
        uint32_t tint;
    };
    for (const Case& c : {Case{20.25f, 31.5f, 37.f, false, 0xffffffffu}, Case{8.f, 9.f, -123.5f, true, 0xc0ff80ffu},
                          Case{30.75f, 12.125f, 90.f, false, 0xffffffffu}}) {
        SpanImage::Turned q;
        q.sw = 40, q.sh = 30, q.x = c.x, q.y = c.y, q.w = 52, q.h = 39, q.cx = 26, q.cy = 19.5f, q.degrees = c.degrees;
        q.flipX = c.flip, q.tint = c.tint;
        std::vector<uint32_t> direct(96 * 96, 0xFF204060u), kept = direct;
        img.DrawTurned(PixelTarget{direct.data(), 96, 96, 96}, q);
        SpanImage::Turned moved = q;
        const float wx = std::floor(q.x), wy = std::floor(q.y);
        moved.x -= wx, moved.y -= wy;
        int dx = 0, dy = 0;
        const SpanImage picture = img.Turn(moved, dx, dy);
        picture.Draw(PixelTarget{kept.data(), 96, 96, 96}, 0, 0, picture.width(), picture.height(),
                     static_cast<int>(wx) + dx, static_cast<int>(wy) + dy, true);
        int differ = 0;
        for (std::size_t i = 0; i < direct.size(); ++i) differ += direct[i] != kept[i];
        EXPECT_LE(differ, 2) << c.degrees << "°";  // a last-bit rounding may move one sample
    }
}

// The eight-at-a-time sampler (where the processor has AVX2), the four-at-a-time one and the
// one-by-one one (the only one on targets without SSE2) give the very same pixels: turned,
// scaled, tinted, mirrored, clipped, hanging off the target, and over a background of every alpha
// so that each blend case shows.
TEST(SoftwareBlit, EverySamplerGivesTheSamePixels) {
    const std::vector<uint32_t> px = Mixed(40, 30);
    // A ring: wide clear stretches inside, outside and in the corners, which the fast sampler skips.
    std::vector<uint32_t> ring = px;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const float dx = (x - 19.5f) / 20, dy = (y - 14.5f) / 15, d = dx * dx + dy * dy;
            if (d < 0.3f || d > 0.8f) ring[static_cast<size_t>(y) * 40 + x] = 0;
        }
    }
    const SpanImage pictures[] = {SpanImage(px.data(), 40, 30), SpanImage(ring.data(), 40, 30)};
    std::vector<uint32_t> background(100 * 90);
    for (size_t i = 0; i < background.size(); ++i) background[i] = static_cast<uint32_t>(i * 2654435761u);
    struct Case {
        float x, y, w, h, degrees;
        bool flipX, flipY;
        uint32_t tint;
        float sx, sy, sw, sh;
        PixelRect clip;
        bool clamp = false;
    };
    const PixelRect none{};
    const Case cases[] = {
        {20.25f, 31.5f, 52, 39, 37.f, false, false, 0xffffffffu, 0, 0, 40, 30, none},
        {8.f, 9.f, 52, 39, -123.5f, true, false, 0xc0ff80ffu, 0, 0, 40, 30, none},
        {30.75f, 12.125f, 40, 30, 90.f, false, true, 0xffffffffu, 0, 0, 40, 30, none},
        {10.f, 10.f, 61, 61, 0.f, false, false, 0x40ffffffu, 0, 0, 40, 30, none},        // an upright scaled fade
        {12.f, 7.f, 40, 30, 0.f, false, false, 0xff5a1f05u, 0, 0, 40, 30, none},         // an upright tint
        {-17.3f, -9.6f, 90, 70, 211.f, true, true, 0xfe808080u, 3.5f, 2.f, 31, 25, none},  // off the corner
        {50.f, 40.f, 13, 11, 12.f, false, false, 0xffffffffu, 0, 0, 40, 30, none},        // shrunk
        {20.25f, 31.5f, 52, 39, 37.f, false, false, 0x80ffc0c0u, 0, 0, 40, 30, {23, 35, 54, 61}},
        {5.f, 5.f, 80, 75, -7.f, false, false, 0xffffffffu, 0, 0, 40, 30, {4, 20, 13, 90}},
        {3.f, 4.f, 90, 61, 0.f, false, false, 0xa0ffffffu, 0, 0, 40, 30, none, true},          // stretched, edges kept
        {-6.f, 30.f, 33, 70, 0.f, false, false, 0xffffffffu, 7, 4, 20, 21, {0, 40, 30, 60}, true},  // a slice
        {20.f, 20.f, 47, 35, 180.f, true, false, 0xff80ff80u, 0, 0, 40, 30, none},            // a half turn
        {9.f, 52.f, 25, 19, 0.f, false, false, 0xffffffffu, 0, 0, 40, 30, none},             // upright, shrunk
        {6.f, 44.f, 71, 41, 0.f, true, false, 0xd0ffffffu, 0, 0, 40, 30, none},              // upright, mirrored
    };
    for (const SpanImage& img : pictures)
    for (const Case& c : cases) {
        SpanImage::Turned q;
        q.sx = c.sx, q.sy = c.sy, q.sw = c.sw, q.sh = c.sh;
        q.x = c.x, q.y = c.y, q.w = c.w, q.h = c.h, q.cx = c.w / 2, q.cy = c.h / 3, q.degrees = c.degrees;
        q.flipX = c.flipX, q.flipY = c.flipY, q.tint = c.tint, q.clampEdges = c.clamp;
        const PixelRect* clip = c.clip.empty() ? nullptr : &c.clip;
        std::vector<uint32_t> fast = background, four = background, scalar = background;
        img.DrawTurned(PixelTarget{fast.data(), 100, 90, 100}, q, clip, SpanImage::Sampler::Fastest);
        img.DrawTurned(PixelTarget{four.data(), 100, 90, 100}, q, clip, SpanImage::Sampler::FourWide);
        img.DrawTurned(PixelTarget{scalar.data(), 100, 90, 100}, q, clip, SpanImage::Sampler::Scalar);
        int differ = 0, differFour = 0, changed = 0;
        for (size_t i = 0; i < fast.size(); ++i)
            differ += fast[i] != scalar[i], differFour += four[i] != scalar[i], changed += fast[i] != background[i];
        EXPECT_EQ(differ, 0) << c.degrees << "° at " << c.x << ", " << c.y << (&img == &pictures[1] ? ", the ring" : "");
        EXPECT_EQ(differFour, 0) << c.degrees << "° at " << c.x << ", " << c.y << (&img == &pictures[1] ? ", the ring" : "");
        EXPECT_GT(changed, 50) << c.degrees << "° at " << c.x << ", " << c.y;
    }
}
