#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"

using namespace engine;

namespace {

constexpr int W = 160, H = 128;

// Premultiplied ARGB with transparent, opaque and translucent pixels in every row.
std::vector<uint32_t> Picture(int w, int h, int seed) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int k = (x * 7 + y * 3 + seed) % 11;
            const uint32_t a = k < 3 ? 0 : (k < 7 ? 255 : static_cast<uint32_t>(20 + k * 20));
            const uint32_t r = (x * 37 + seed * 50) % 256 * a / 255, g = (y * 53) % 256 * a / 255, b = 128 * a / 255;
            px[static_cast<size_t>(y) * w + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return px;
}

// A marble: an opaque disc, a translucent rim, clear corners.
std::vector<uint32_t> Marble(int size) {
    std::vector<uint32_t> px(static_cast<size_t>(size) * size);
    const float c = (static_cast<float>(size) - 1) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c);
            const uint32_t a = d < c - 2 ? 255 : (d < c ? 140 : 0);
            const uint32_t r = (40 + x * 7) % 256 * a / 255, g = (90 + y * 5) % 256 * a / 255;
            px[static_cast<size_t>(y) * size + x] = (a << 24) | (r << 16) | (g << 8) | (200 * a / 255);
        }
    }
    return px;
}

struct Art {
    std::shared_ptr<Texture> background, ball, cannon, glow, dim, panel, marble, shade;
};

Art MakeArt(Renderer& r) {
    Art a;
    std::vector<uint32_t> bg(static_cast<size_t>(W) * H);
    for (size_t i = 0; i < bg.size(); ++i) bg[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    a.background = r.CreateTexture(bg.data(), W, H);
    a.ball = r.CreateTexture(Picture(13, 11, 1).data(), 13, 11);
    a.cannon = r.CreateTexture(Picture(20, 24, 2).data(), 20, 24);
    a.glow = r.CreateTexture(Picture(9, 9, 3).data(), 9, 9);
    const uint32_t black = 0xFF000000u;
    a.dim = r.CreateTexture(&black, 1, 1);
    a.panel = r.CreateTexture(Picture(40, 30, 4).data(), 40, 30);
    a.marble = r.CreateTexture(Marble(28).data(), 28, 28);
    std::vector<uint32_t> shade(30 * 30, 0x60000000u);
    a.shade = r.CreateTexture(shade.data(), 30, 30);
    return a;
}

Quad At(const Texture* t, float x, float y) {
    Quad q;
    q.texture = t;
    q.x = x, q.y = y;
    q.w = static_cast<float>(t->width), q.h = static_cast<float>(t->height);
    return q;
}

// Frame f of a little scene: balls creeping (by fractions of a pixel), appearing and leaving;
// marbles rolling over their shadows, one of them tinted and one of them hanging off the edge; a
// cannon that turns, rests, then turns again; a glow scaled and tinted by SDL; two balls trading
// places in the drawing order; a radial fill; and from frame 24 a dialog over a dimmed screen.
void DrawFrame(Renderer& r, const Art& a, int f) {
    r.Clear({0.1f, 0.2f, 0.3f, 1});
    if (f < 44 || f > 46) r.Draw(At(a.background.get(), 0, 0));  // gone for a while: the clear shows
    for (int i = 0; i < 6; ++i) {
        if (i == 4 && f >= 10 && f < 16) continue;  // one leaves for a while
        if (i == 5 && f < 5) continue;              // one arrives late
        r.Draw(At(a.ball.get(), -6.f + static_cast<float>(i) * 17.f + static_cast<float>(f) * 0.35f, 10.f + static_cast<float>(i % 2) * 5.f));
    }
    for (int i = 0; i < 3; ++i) {
        const float x = -12.f + static_cast<float>(i) * 50.f + static_cast<float>(f) * 1.3f, y = 70.f + static_cast<float>(i) * 9.f - static_cast<float>(f) * 0.6f;
        r.Draw(At(a.shade.get(), x + 3, y + 4));
        Quad m = At(a.marble.get(), x, y);
        if (i == 1 && f % 3 == 0) m.color = {1, 0.8f, 0.8f, 0.7f};  // fading: what lies below shows
        r.Draw(m);
    }
    const bool swapped = (f / 7) % 2 == 1;  // two overlapping balls change their order
    r.Draw(At(a.ball.get(), swapped ? 40.f : 44.f, 40.f));
    Quad tinted = At(a.ball.get(), swapped ? 44.f : 40.f, 42.f);
    tinted.color = {1, 0.5f, 0.4f, 0.8f};
    r.Draw(tinted);
    Quad cannon = At(a.cannon.get(), 60.5f, 48.25f);
    cannon.cx = 10, cannon.cy = 12;
    cannon.angle = f < 8 || f >= 20 ? 11.f * static_cast<float>(f) : 88.f;  // at rest in between
    r.Draw(cannon);
    Quad glow = At(a.glow.get(), 20.f - static_cast<float>(f % 9), 55.f - static_cast<float>(f % 9));
    glow.w = glow.h = 9.f + 2.f * static_cast<float>(f % 9);
    glow.color = {1, 1, 1, 1.f - 0.1f * static_cast<float>(f % 9)};
    r.Draw(glow);
    if (f % 5 < 3) {
        std::vector<Vertex> fan;
        const float cx = 80, cy = 15, rad = 9;
        for (int k = 0; k < 3 + f % 4; ++k) {
            const float t0 = static_cast<float>(k) * 0.9f, t1 = t0 + 0.9f;
            fan.push_back({cx, cy, 0.5f, 0.5f, Color::white()});
            fan.push_back({cx + rad * std::sin(t0), cy - rad * std::cos(t0), 0.5f, 0, Color::white()});
            fan.push_back({cx + rad * std::sin(t1), cy - rad * std::cos(t1), 1, 0.5f, Color::white()});
        }
        r.DrawTriangles(a.ball.get(), fan);
    }
    Quad solid;  // SDL's own rectangle, blinking
    solid.x = 2.5f, solid.y = 60.5f, solid.w = 12, solid.h = 9;
    solid.color = {1, 1, 0, f % 4 < 2 ? 0.5f : 0.75f};
    r.Draw(solid);
    if (f >= 24) {  // a dialog opens: a dimming far larger than the screen, then its panel sliding in
        Quad dim = At(a.dim.get(), -2000, -2000);
        dim.w = dim.h = 4000;
        dim.color = {1, 1, 1, 0.55f};
        r.Draw(dim);
        r.Draw(At(a.panel.get(), 28.f, 80.f - static_cast<float>(std::min(f - 24, 6)) * 8.f));
    }
}

std::vector<uint32_t> Pixels(Renderer& r) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(r.ReadPixels(px, w, h));
    return px;
}

}  // namespace

// Every frame drawn through the kept frame and its damaged rectangles is, pixel for pixel, the
// frame drawn whole; and the partial frames really draw less.
TEST(PartialRedraw, EveryFrameIsTheWholeFramePixelForPixel) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("partial", 0, 0, W, H, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    for (SDL_Window* target : {static_cast<SDL_Window*>(nullptr), window}) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        auto partial = target ? SdlRenderer::ForWindow(target, false) : SdlRenderer::Offscreen(W, H);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        auto whole = SdlRenderer::Offscreen(W, H);
        ASSERT_TRUE(partial && whole) << SDL_GetError();
        ASSERT_TRUE(partial->software());
        whole->setPartialRedraw(false);
        const Art pa = MakeArt(*partial), wa = MakeArt(*whole);
        int64_t drawnPartly = 0;
        for (int f = 0; f < 72; ++f) {
            const int frame = f < 52 ? f : 51;  // the last frames stand still
            if (f == 40) partial->ForgetFrame();  // as after an expose
            DrawFrame(*partial, pa, frame);
            partial->Present();
            DrawFrame(*whole, wa, frame);
            whole->Present();
            const std::vector<uint32_t> got = Pixels(*partial), want = Pixels(*whole);
            ASSERT_EQ(got.size(), want.size());
            int differ = 0, first = -1;
            for (size_t i = 0; i < got.size(); ++i) {
                if (got[i] == want[i]) continue;
                if (first < 0) first = static_cast<int>(i);
                ++differ;
            }
            ASSERT_EQ(differ, 0) << (target ? "window" : "memory") << ", frame " << f << ": first at (" << first % W
                                 << ", " << first / W << ")";
            if (partial->lastRedrawnPixels() < int64_t{W} * H) drawnPartly += 1;
            if (f >= 53) {
                EXPECT_EQ(partial->lastRedrawnPixels(), 0) << "a frame like the last draws nothing";
            }
        }
        EXPECT_GT(drawnPartly, 40) << (target ? "window" : "memory");
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A shake moves the board (background and groove) by whole and part pixels for a few frames:
// the kept picture of them is shown moved instead of drawn again, every frame still equals the
// whole frame, and the picture outlives the shake. A groove moved on its own drops it.
TEST(PartialRedraw, AShakenBoardIsTheKeptPictureMoved) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    auto partial = SdlRenderer::Offscreen(W, H);
    auto whole = SdlRenderer::Offscreen(W, H);
    ASSERT_TRUE(partial && whole) << SDL_GetError();
    whole->setPartialRedraw(false);
    const Art pa = MakeArt(*partial), wa = MakeArt(*whole);
    const auto pg = partial->CreateTexture(Picture(W, H, 5).data(), W, H), wg = whole->CreateTexture(Picture(W, H, 5).data(), W, H);
    // (board x, board y, groove's own extra x) per frame: at rest, a shake, at rest, the groove alone.
    auto place = [](int f, float& x, float& y, float& alone) {
        x = y = alone = 0;
        if (f >= 45 && f < 57) x = 7.6f * std::sin(static_cast<float>(f) * 1.9f), y = -5.3f * std::sin(static_cast<float>(f) * 1.3f);
        if (f >= 70 && f < 74) alone = static_cast<float>(f - 69) * 2.f;
    };
    auto draw = [&](Renderer& r, const Art& a, const Texture* groove, int f) {
        float x, y, alone;
        place(f, x, y, alone);
        r.Clear({0.1f, 0.2f, 0.3f, 1});
        r.Draw(At(a.background.get(), x, y));
        r.Draw(At(groove, x + alone, y));
        r.Draw(At(a.ball.get(), 10.f + static_cast<float>(f) * 0.7f + x, 30.f + y));
        r.Draw(At(a.panel.get(), 100.f, 90.f));  // the interface does not shake
        r.Present();
    };
    for (int f = 0; f < 80; ++f) {
        draw(*partial, pa, pg.get(), f);
        draw(*whole, wa, wg.get(), f);
        const std::vector<uint32_t> got = Pixels(*partial), want = Pixels(*whole);
        ASSERT_EQ(got, want) << "frame " << f;
        if (f == 44) {
            ASSERT_EQ(partial->keptBaseItems(), 2u) << "background and groove kept as one picture";
        }
        if (f > 44 && f < 70) {
            EXPECT_EQ(partial->keptBaseItems(), 2u) << "frame " << f << ": the shake keeps the picture";
        }
        if (f == 58) {
            EXPECT_LT(partial->lastRedrawnPixels(), int64_t{W} * H / 4) << "at rest again, only the ball is drawn";
        }
        if (f == 70) {
            EXPECT_EQ(partial->keptBaseItems(), 0u) << "the groove moved alone";
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The region stays a set of disjoint rectangles covering exactly what was added.
TEST(PartialRedraw, DamageRegionCoversWhatWasAddedOnce) {
    DamageRegion region;
    const PixelRect rects[] = {{0, 0, 10, 10}, {5, 5, 15, 15}, {40, 0, 50, 4}, {12, 0, 45, 2}, {2, 2, 4, 4}, {60, 60, 61, 61}};
    for (const PixelRect& r : rects) region.Add(r);
    EXPECT_FALSE(region.Add({3, 3, 9, 9})) << "already covered";
    std::vector<int> cover(70 * 70, 0);
    int64_t added = 0;
    for (const PixelRect& r : region.rects())
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) ++cover[static_cast<size_t>(y) * 70 + x];
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 70; ++x) {
            bool in = false;
            for (const PixelRect& r : rects) in = in || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
            const int c = cover[static_cast<size_t>(y) * 70 + x];
            EXPECT_LE(c, 1) << x << "," << y << ": the rectangles overlap";
            if (in) {
                EXPECT_EQ(c, 1) << x << "," << y << ": an added pixel is missing";
            }
            added += in;
        }
    }
    EXPECT_LE(region.area() * 4, added * 5) << "merging wastes little";
}
