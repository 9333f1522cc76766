/*
 * Draws small scenes and single quads into offscreen renderers, reads the pixels back and compares
 * chosen points with the colours the layout predicts. Solid supplies flat pictures and At splits a
 * packed pixel into channels. In the scene test the camera, world sprites and interface are built
 * first, then painted and read; later changes to those objects reach px only through another Draw
 * and ReadPixels. A separate test needs no renderer and follows which camera Camera::main picks as
 * cameras and scenes come and go.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cairo.h>

#include <filesystem>

#include "engine/render/ArtBuilder.h"
#include "engine/render/ScenePainter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {

// The lambda copies the colour, so it does not depend on this call's parameters when the painter
// runs. Both uses of test.red pass the same colour, so a picture shared by key would still be
// right.
std::shared_ptr<Sprite> Solid(const std::string& key, double r, double g, double b) {
    return ArtBuilder::Get(key, 100, 100, [=](cairo_t* cr, double w, double h) {
        cairo_set_source_rgb(cr, r, g, b);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    });
}

struct Rgb {
    int r, g, b;
};
// Pixels are packed as 0xAARRGGBB in rows of w, and alpha is dropped: 0xFF0000FF becomes {0, 0,
// 255}. Nothing checks bounds, so x and y must lie inside the picture.
Rgb At(const std::vector<uint32_t>& px, int w, int x, int y) {
    const uint32_t p = px[static_cast<size_t>(y) * w + x];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

}  // namespace

// A 128 × 128 screen with a camera of half-height 0.64 shows 1.28 world units: 100 px per unit.
TEST(Render, OffscreenFrameShowsWorldUnderUiInOrderAndFills) {
    HeadlessWorld w;
    Screen::Set(128, 128, 1);
    auto renderer = SdlRenderer::Offscreen(128, 128);
    ASSERT_TRUE(renderer) << SDL_GetError();
    ScenePainter painter(*renderer);

    auto& cam = w.scene.CreateObject("camera").AddComponent<Camera>();
    cam.orthographicSize = 0.64f;
    cam.backgroundColor = {0, 0, 1, 1};
    // Two world squares at the centre: the nearer (smaller z) one is drawn last.
    auto& far = w.scene.CreateObject("far").AddComponent<SpriteRenderer>();
    far.sprite = Solid("test.red", 1, 0, 0);
    // 0.4 units are 40 pixels, so this square spans 44 to 84 on both axes, while the 0.2 one spans
    // 54 to 74. The probe at x = 48 therefore meets only this one.
    far.size = {0.4f, 0.4f};
    far.transform().SetPosition({0, 0, 1});
    auto& nearer = w.scene.CreateObject("near").AddComponent<SpriteRenderer>();
    nearer.sprite = Solid("test.green", 0, 1, 0);
    nearer.size = {0.2f, 0.2f};
    // UI: a white bar across the top, half-filled from the left, and an image at the lower left.
    auto& canvas = w.scene.CreateObject("canvas").AddComponent<Canvas>();
    RectTransform::Of(canvas.gameObject()).SetSize(128, 128);
    GameObject& bar = w.scene.CreateObject("bar", &canvas.transform());
    auto& img = bar.AddComponent<Image>();
    img.type = Image::Type::Filled;
    img.fillAmount = 0.5f;
    img.rectTransform().SetSizeDelta({128, 20});
    // Offsets run from the canvas centre with y upwards: 54 up at height 20 covers rows 0 to 20,
    // and the filled half covers columns 0 to 64.
    img.rectTransform().SetAnchoredPosition({0, 54});
    GameObject& corner = w.scene.CreateObject("corner", &canvas.transform());
    auto& cimg = corner.AddComponent<Image>();
    cimg.sprite = Solid("test.red", 1, 0, 0);
    cimg.color = {1, 1, 0, 1};  // tints red to red
    cimg.rectTransform().SetSizeDelta({20, 20});
    // The centre lands on screen at (64 - 50, 64 + 50) = (14, 114), the pixel probed below.
    cimg.rectTransform().SetAnchoredPosition({-50, -50});

    painter.Draw(w.scene);
    std::vector<uint32_t> px;
    int pw = 0, ph = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, pw, ph));
    ASSERT_EQ(pw, 128);
    struct Probe {
        int x, y;
        Rgb expect;
    };
    const Probe probes[] = {
        {64, 64, {0, 255, 0}},   // nearer square over the far one
        {48, 64, {255, 0, 0}},   // far square around it
        {5, 64, {0, 0, 255}},    // background
        {20, 5, {255, 255, 255}},  // filled half of the bar
        {100, 5, {0, 0, 255}},   // unfilled half
        {14, 114, {255, 0, 0}},  // tinted corner image
    };
    for (const Probe& p : probes) {
        const Rgb got = At(px, pw, p.x, p.y);
        EXPECT_NEAR(got.r, p.expect.r, 8) << p.x << "," << p.y;
        EXPECT_NEAR(got.g, p.expect.g, 8) << p.x << "," << p.y;
        EXPECT_NEAR(got.b, p.expect.b, 8) << p.x << "," << p.y;
    }

    // Radial fill from the top, clockwise, half way: the right half only.
    img.fillMethod = Image::FillMethod::Radial360;
    img.fillOrigin = 2;
    img.rectTransform().SetSizeDelta({60, 60});
    img.rectTransform().SetAnchoredPosition({0, 0});
    // With both squares off, what shows beside the wedge is the blue background. Its green is 0
    // and the white image's is 255, so the green channel alone tells them apart.
    nearer.gameObject().SetActive(false);
    far.gameObject().SetActive(false);
    painter.Draw(w.scene);
    ASSERT_TRUE(renderer->ReadPixels(px, pw, ph));
    EXPECT_EQ(At(px, pw, 80, 50).g, 255);
    EXPECT_EQ(At(px, pw, 80, 80).g, 255);
    EXPECT_EQ(At(px, pw, 48, 50).g, 0);

    const std::string file = std::string(GP_TEST_BINARY_DIR) + "/render_test.png";
    EXPECT_TRUE(renderer->SavePNG(file));
    // file_size throws when the file does not exist, which also fails the test.
    EXPECT_GT(std::filesystem::file_size(file), 100u);
}

TEST(Render, MainCameraIsTheTaggedLiveOneOfTheCurrentScene) {
    HeadlessWorld w;
    EXPECT_EQ(Camera::main(), nullptr);
    auto& first = w.scene.CreateObject("first").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    GameObject& tagged = w.scene.CreateObject("tagged");
    tagged.SetTag("MainCamera");
    auto& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    // Live again before it is destroyed, so the fallback below is due to the destruction and not
    // to the inactive state.
    tagged.SetActive(true);
    w.scene.Destroy(tagged);
    w.Step();
    EXPECT_EQ(Camera::main(), &first);
    {
        // While another scene is current, only its cameras count.
        Scene other;
        EXPECT_EQ(Camera::main(), nullptr);
        auto& elsewhere = other.CreateObject("elsewhere").AddComponent<Camera>();
        EXPECT_EQ(Camera::main(), &elsewhere);
    }
    EXPECT_EQ(Camera::main(), &first);
}

// Opaque pictures are copied without blending for speed; drawn see-through they must still mix.
TEST(Render, OpaquePictureWithAlphaBlendsOverWhatIsBelow) {
    // The final 0 keeps a driver already set in the environment. SDL chooses its video driver
    // during initialisation, so this has to come first.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    {
        // The inner block ends the textures, then the renderer, before the video subsystem is shut
        // down.
        auto renderer = SdlRenderer::Offscreen(16, 16);
        ASSERT_TRUE(renderer);
        std::vector<uint32_t> red(16 * 16, 0xFFFF0000u), blue(16 * 16, 0xFF0000FFu);
        auto below = renderer->CreateTexture(red.data(), 16, 16);
        auto above = renderer->CreateTexture(blue.data(), 16, 16);
        Quad q;
        q.w = q.h = 16;
        q.texture = below.get();
        renderer->Draw(q);
        q.texture = above.get();
        // Half of blue over half of the red below leaves about 128 in each channel; a plain copy
        // would leave red at 0.
        q.color = {1, 1, 1, 0.5f};
        renderer->Draw(q);
        renderer->Present();
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadPixels(px, w, h));
        Rgb c = At(px, w, 8, 8);
        EXPECT_NEAR(c.r, 128, 3);
        EXPECT_NEAR(c.b, 128, 3);
        q.color = Color::white();  // and at full alpha it covers
        renderer->Draw(q);
        renderer->Present();
        ASSERT_TRUE(renderer->ReadPixels(px, w, h));
        EXPECT_EQ(At(px, w, 8, 8).r, 0);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
