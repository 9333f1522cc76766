/*
 * Paints a scene through the Renderer: first the world's sprites from far to near, then the
 * interface items in the order CollectUI gives them. Draw settles the pixel density before
 * anything asks for a texture, because sprite and text textures are made at that density and
 * dropped when it changes. World sprites are placed about their pivot, while interface elements
 * are first turned into a ScreenBox, from which their quads or triangles are cut. Sprite textures
 * are stored on the sprites themselves, text textures in a map here that is swept of lines no
 * longer shown.
 */
#include "engine/render/ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

// A text goes at the first sweep that finds it more than 120 frames unused, so after 121 to 128
// idle frames.
constexpr int64_t kTextKeepFrames = 120, kTextSweepFrames = 8;

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Where a UI element lands on screen: its centre, axes and size in output pixels.
struct ScreenBox {
    Vector2 centre, topLeft, xAxis, yAxis;  // axes span the full width / height, y axis points down
    float w = 0, h = 0, angle = 0;
    float pxPerUnitPx = 1;  // output pixels per interface pixel
};

ScreenBox BoxOf(const UIItem& item, const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    const Camera* cam = item.canvas->camera();
    Vector2 s[4];
    // Corner 1 is taken as the top left, 2 as the top right and 0 as the bottom left; the axes,
    // and the centre as the middle of the diagonal from 0 to 2, rest on that order.
    for (int i = 0; i < 4; ++i) s[i] = UIWorldToScreen(cam, c[i] * item.scale + item.offset);
    ScreenBox b;
    b.topLeft = s[1];
    b.xAxis = s[2] - s[1];
    b.yAxis = s[0] - s[1];
    b.w = b.xAxis.Magnitude();
    b.h = b.yAxis.Magnitude();
    b.centre = (s[0] + s[2]) * 0.5f;
    // Output y runs down, so a positive angle is clockwise, as Quad expects.
    b.angle = std::atan2(b.xAxis.y, b.xAxis.x) * Mathf::Rad2Deg;
    const float rw = rt.rect().width;
    // An element without width has no ratio to measure, so the camera's scale stands in, at 100
    // interface pixels to a unit.
    b.pxPerUnitPx = rw > 0 ? b.w / rw : UIPixelsPerUnit(cam) / 100.f;
    return b;
}

// A quad at an offset (in unrotated output pixels from the box's top-left) that turns with the box.
Quad BoxQuad(const ScreenBox& b, float x, float y, float w, float h) {
    Quad q;
    const Vector2 unrotatedTopLeft{b.centre.x - b.w * 0.5f, b.centre.y - b.h * 0.5f};
    q.x = unrotatedTopLeft.x + x;
    q.y = unrotatedTopLeft.y + y;
    q.w = w;
    q.h = h;
    if (std::fabs(b.angle) < 0.01f) {
        // Upright pieces land on whole pixels, so neighbouring slices never leave a seam.
        const float x0 = std::round(q.x), y0 = std::round(q.y);
        // The size comes from both rounded edges, not from rounding the width: x = 10.4 and w =
        // 5.3 cover 10 to 16, and a neighbour starting at 15.7 also begins at 16.
        q.w = std::round(q.x + q.w) - x0;
        q.h = std::round(q.y + q.h) - y0;
        q.x = x0;
        q.y = y0;
    }
    q.angle = b.angle;
    // The pivot is the box's centre seen from this quad's corner, so the pieces of one box turn
    // about one common point.
    q.cx = b.centre.x - q.x;
    q.cy = b.centre.y - q.y;
    return q;
}

// Art or text laid out a pixel larger or smaller than it was drawn (the box's edges rounded to
// whole pixels) is shown as drawn, centred: crisp, and a plain copy rather than a resampling.
void AsDrawn(Quad& q, const ScreenBox& b) {
    // The texture must be set on the quad before this is called.
    const float tw = static_cast<float>(q.texture->width), th = static_cast<float>(q.texture->height);
    if (std::fabs(b.angle) >= 0.01f || std::fabs(q.w - tw) > 1 || std::fabs(q.h - th) > 1) return;
    // The shift is rounded to keep the corner on a whole pixel: a texture 100 wide in a quad of
    // 101 moves by 0.5, rounded to 1.
    q.x += std::round((q.w - tw) * 0.5f);
    q.y += std::round((q.h - th) * 0.5f);
    q.w = tw, q.h = th;
    q.cx = b.centre.x - q.x, q.cy = b.centre.y - q.y;
}

}  // namespace

ScenePainter::ScenePainter(Renderer& r) : r_(r) {
    const uint32_t white = 0xFFFFFFFFu;
    // Stands in for the art of images that have no sprite, which then show as a plain rectangle in
    // their colour.
    white_ = r_.CreateTexture(&white, 1, 1);
}

ScenePainter::~ScenePainter() {
    // Cached sprites are not owned here, but their textures were made by this painter's renderer,
    // so they are let go together with the painter.
    ArtBuilder::InvalidateTextures();
    texts_.clear();
}

void ScenePainter::UpdateDensity() {
    const float ppu = UIPixelsPerUnit(Camera::main());
    // Rounded up to a quarter step: 130 pixels per unit give 1.3, so 1.5. Small changes of the
    // window's size thus often keep the textures, and art is not rasterized below the scale it is
    // laid out at.
    float d = std::ceil(ppu / 100.f * 4.f) / 4.f;
    d = std::max(0.25f, d);
    if (d != density_) {
        density_ = d;
        ArtBuilder::InvalidateTextures();
        texts_.clear();
    }
}

const Texture* ScenePainter::TextureOf(Sprite& s) {
    // The density is compared as well, which also renews sprites outside ArtBuilder's cache. What
    // is stored leaves out `detail`, so code that needs texture pixels per design pixel must
    // multiply by it again, as the sliced image does.
    if (!s.texture || s.textureDensity != density_) {
        int w = 0, h = 0;
        std::vector<uint32_t> px = ArtBuilder::Rasterize(s, density_ * s.detail, w, h);
        s.texture = r_.AdoptTexture(std::move(px), w, h);
        s.textureDensity = density_;
    }
    return s.texture.get();
}

const Texture* ScenePainter::TextTexture(const std::string& line, int px, bool bold, int outline) {
    auto key = std::make_tuple(line, px, bold, outline);
    auto it = texts_.find(key);
    // A null texture is kept like the others, so a line that could not be made is not tried again
    // until its entry is dropped.
    if (it == texts_.end()) it = texts_.emplace(key, TextEntry{r_.CreateTextTexture(line, px, bold, outline), 0}).first;
    it->second.lastUsed = frame_;
    return it->second.texture.get();
}

void ScenePainter::Draw(Scene& scene) {
    // Counted up before drawing, because TextTexture stamps the entries it hands out with this
    // number.
    ++frame_;
    UpdateDensity();
    Camera* cam = Camera::main();
    r_.Clear(cam ? cam->backgroundColor : Color{0.1f, 0.1f, 0.15f, 1});
    DrawWorld(scene);
    for (const UIItem& item : CollectUI(scene)) {
        if (item.graphic->kind() == Graphic::Kind::Image) DrawImage(item, static_cast<Image&>(*item.graphic));
        else if (item.graphic->kind() == Graphic::Kind::Text) DrawText(item, static_cast<Text&>(*item.graphic));
    }
    if (frame_ % kTextSweepFrames == 0)  // a walk of every kept text, so not every frame
        std::erase_if(texts_, [this](const auto& e) { return frame_ - e.second.lastUsed > kTextKeepFrames; });
}

void ScenePainter::DrawWorld(Scene& scene) {
    // Each sprite's depth is read once: a world position walks the sprite's parents.
    struct Entry {
        float z;
        int order;
        SpriteRenderer* sprite;
    };
    std::vector<Entry> entries;
    for (SpriteRenderer* s : scene.FindObjectsOfType<SpriteRenderer>()) {
        if (s->enabled && s->sprite && s->color.a > 0) entries.push_back({s->transform().position().z, s->sortingOrder, s});
    }
    // Larger z is drawn first and ends up underneath. The sorting order decides only between equal
    // depths: z 5 with order 9 still lies below z 1 with order 0. The stable sort keeps the found
    // order for full ties.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    std::vector<SpriteRenderer*> list(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) list[i] = entries[i].sprite;
    const Camera* cam = Camera::main();
    const float ppu = UIPixelsPerUnit(cam);
    // A shake moves the world by whole pixels: every sprite lands as many pixels over, so a kept
    // picture of the board can be shown moved instead of drawn again.
    const Vector2 shift = cam ? Vector2{std::round(cam->drawShift.x * ppu), -std::round(cam->drawShift.y * ppu)} : Vector2{};
    for (SpriteRenderer* s : list) {
        const Texture* tex = TextureOf(*s->sprite);
        if (!tex) continue;
        const Vector2 size = s->worldSize();
        // A negative width mirrors the sprite, and together with flipX the two cancel out.
        const bool flipX = (size.x < 0) != s->flipX;
        const bool flipY = size.y < 0;
        const float w = std::fabs(size.x) * ppu, h = std::fabs(size.y) * ppu;
        const Vector2 at = UIWorldToScreen(cam, s->transform().position());
        const Vector2 p{at.x + shift.x, at.y + shift.y};
        const Vector2 pivot = s->sprite->pivot;
        // In a mirrored picture the pivot is measured from the other edge: 0.25 of a width of 100
        // is 25, or 75 when flipped, so the same spot of the art stays on the sprite's position.
        const float px = (flipX ? 1 - pivot.x : pivot.x) * w;
        const float py = (flipY ? 1 - pivot.y : pivot.y) * h;
        Quad q;
        q.texture = tex;
        q.x = p.x - px;
        q.y = p.y - py;
        q.w = w;
        q.h = h;
        q.cx = px;
        q.cy = py;
        // Rotations that only round to a turn (a quaternion's noise) draw upright: a turned quad
        // costs a software renderer far more than a plain copy.
        q.angle = s->upright ? 0.f : -s->transform().eulerAngles().z;
        // The remainder brings full turns back to zero, so 359.995 counts as -0.005 and draws
        // upright.
        if (std::fabs(std::remainder(q.angle, 360.f)) < 0.01f) q.angle = 0;
        q.color = s->color;
        q.flipX = flipX;
        q.flipY = flipY;
        const float fill = Mathf::Clamp01(s->fillAmount);
        if (fill <= 0) continue;
        const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
        if (fill >= 1 && q.angle == 0 && std::fabs(w - tw) <= 1 && std::fabs(h - th) <= 1) {
            // Within a pixel of its art's size: shown as drawn, centred where it was (as AsDrawn).
            q.x += (w - tw) * 0.5f, q.y += (h - th) * 0.5f;
            // What was added to the corner is taken off the pivot, which leaves the turning point
            // where it was on screen.
            q.cx -= (w - tw) * 0.5f, q.cy -= (h - th) * 0.5f;
            q.w = tw, q.h = th;
        }
        if (fill < 1) {
            // Source and destination lose the same share, so the picture is cut and not squeezed:
            // at 0.25, a texture of 200 shown 100 wide gives its first 50 pixels to a width of 25.
            // The height has to be given too, since a positive source width means the source is no
            // longer taken whole.
            q.sw = tex->width * fill;
            q.sh = static_cast<float>(tex->height);
            q.w = w * fill;
        }
        r_.Draw(q);
    }
}

void ScenePainter::DrawImage(const UIItem& item, Image& img) {
    Color color = Mul(img.color, item.tint);
    color.a *= item.groupAlpha;
    // 0.002 is about half a step of an 8-bit alpha.
    if (color.a <= 0.002f) return;
    const ScreenBox b = BoxOf(item, img.rectTransform());
    // This also guards the divisions by the box's width and height further down.
    if (b.w < 0.01f || b.h < 0.01f) return;
    const Texture* tex = img.sprite ? TextureOf(*img.sprite) : white_.get();
    if (!tex) return;
    const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);

    // Fitted size and offset inside the box.
    float w = b.w, h = b.h, ox = 0, oy = 0;
    if (img.preserveAspect && img.sprite && img.type != Image::Type::Sliced && th > 0 && tw > 0) {
        const float aspect = tw / th;
        // Square art in a box of 200 by 100 is limited by the height: w becomes 100 and ox 50,
        // which centres it.
        if (w / h > aspect) {
            w = h * aspect;
            ox = (b.w - w) * 0.5f;
        } else {
            h = w / aspect;
            oy = (b.h - h) * 0.5f;
        }
    }

    if (img.type == Image::Type::Sliced) {
        const float borderDesign = img.sprite && img.sprite->borderPx > 0 ? img.sprite->borderPx : img.sliceBorder;
        // A sliced image without a sprite or a border leaves this block and is drawn as one
        // stretched quad below.
        if (borderDesign > 0 && img.sprite) {
            // The same border in two measures, texture pixels and output pixels: 20 design pixels
            // at density 1.5 and detail 1 are 30 in the texture, and 26 on screen at a scale of
            // 1.3. Both stop at half the size, so opposite corners do not overlap. TextureOf must
            // have run before, as it sets textureDensity.
            const float tb = std::min({borderDesign * img.sprite->textureDensity * img.sprite->detail, tw * 0.5f, th * 0.5f});
            const float db = std::min({borderDesign * b.pxPerUnitPx, b.w * 0.5f, b.h * 0.5f});
            const float sx[4] = {0, tb, tw - tb, tw}, sy[4] = {0, tb, th - tb, th};
            const float dx[4] = {0, db, b.w - db, b.w}, dy[4] = {0, db, b.h - db, b.h};
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    // In a box no larger than its two borders the middle has no size left and is
                    // skipped.
                    if (dx[i + 1] - dx[i] <= 0 || dy[j + 1] - dy[j] <= 0) continue;
                    Quad q = BoxQuad(b, dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
                    q.texture = tex;
                    q.sx = sx[i];
                    q.sy = sy[j];
                    // A border of half the texture leaves no middle to sample, and a source width
                    // of 0 would mean the whole texture, so at least one pixel is taken.
                    q.sw = std::max(1.f, sx[i + 1] - sx[i]);
                    q.sh = std::max(1.f, sy[j + 1] - sy[j]);
                    q.color = color;
                    r_.Draw(q);
                }
            }
            return;
        }
    }

    // A radial fill is a fan of triangles from the centre to the rectangle's edge. Angles are in
    // degrees clockwise from the top.
    if (img.type == Image::Type::Filled && img.fillMethod == Image::FillMethod::Radial360) {
        const float f = Mathf::Clamp01(img.fillAmount);
        if (f <= 0) return;
        static const float kOriginAngle[4] = {180, 90, 0, 270};  // bottom, right, top, left
        const float start = kOriginAngle[std::clamp(img.fillOrigin, 0, 3)];
        const float sweep = 360 * f * (img.fillClockwise ? 1 : -1);
        std::vector<float> angles{start};
        // Square corners sit at 45 + 90k: between them the edge is straight.
        for (int k = -8; k <= 8; ++k) {
            const float a = 45 + 90.f * k;
            // Corners strictly inside the sweep become fan points, otherwise a triangle would cut
            // straight across them. From the top, clockwise and half full, the angles are 0, 45,
            // 135 and 180, which makes three triangles.
            if (img.fillClockwise ? (a > start && a < start + sweep) : (a < start && a > start + sweep)) angles.push_back(a);
        }
        angles.push_back(start + sweep);
        std::sort(angles.begin(), angles.end());
        if (!img.fillClockwise) std::reverse(angles.begin(), angles.end());
        auto at = [&](float a) {
            const float r = a * Mathf::Deg2Rad;
            const float dx = std::sin(r), dy = -std::cos(r);
            // Dividing by the larger component pushes the point from the circle out to the
            // square's edge: 45 degrees gives u = 1, v = 0, the top right corner.
            const float m = std::max(std::fabs(dx), std::fabs(dy));
            const float u = 0.5f + 0.5f * dx / m, v = 0.5f + 0.5f * dy / m;
            Vertex vx;
            // Built on the box's own axes, so the fan turns with the box without needing an angle.
            const Vector2 base = b.topLeft + b.xAxis * ((ox + u * w) / b.w) + b.yAxis * ((oy + v * h) / b.h);
            vx.x = base.x;
            vx.y = base.y;
            vx.u = u;
            vx.v = v;
            vx.color = color;
            return vx;
        };
        Vertex c;
        const Vector2 mid = b.topLeft + b.xAxis * ((ox + 0.5f * w) / b.w) + b.yAxis * ((oy + 0.5f * h) / b.h);
        c.x = mid.x;
        c.y = mid.y;
        c.u = c.v = 0.5f;
        c.color = color;
        std::vector<Vertex> tris;
        for (size_t i = 0; i + 1 < angles.size(); ++i) {
            tris.push_back(c);
            tris.push_back(at(angles[i]));
            tris.push_back(at(angles[i + 1]));
        }
        r_.DrawTriangles(tex, tris);
        return;
    }

    Quad q = BoxQuad(b, ox, oy, w, h);
    q.texture = tex;
    q.color = color;
    // A filled image keeps its laid-out size, because the cuts below are fractions of w and h.
    if (img.type != Image::Type::Filled) AsDrawn(q, b);
    if (img.type == Image::Type::Filled) {
        const float f = Mathf::Clamp01(img.fillAmount);
        if (f <= 0) return;
        if (img.fillMethod == Image::FillMethod::Horizontal) {
            q.sw = tw * f;
            q.sh = th;
            if (img.fillOrigin == Image::ORIGIN_RIGHT) {
                // Filling from the right keeps the right end of the art, so the source and the
                // quad both start later. With w = 200 and f = 0.25, x moves by 150, the width is
                // 50 and cx drops by 150, which keeps the pivot on the box's centre.
                q.sx = tw * (1 - f);
                q.x += w * (1 - f);
                q.cx -= w * (1 - f);
            }
            // Whatever method is neither radial nor horizontal fills vertically, from the top
            // unless the origin is the bottom.
            q.w = w * f;
        } else {
            q.sw = tw;
            q.sh = th * f;
            if (img.fillOrigin == Image::ORIGIN_BOTTOM) {
                q.sy = th * (1 - f);
                q.y += h * (1 - f);
                q.cy -= h * (1 - f);
            }
            q.h = h * f;
        }
    }
    r_.Draw(q);
}

void ScenePainter::DrawText(const UIItem& item, Text& text) {
    if (text.text.empty()) return;
    Color color = Mul(text.color, item.tint);
    color.a *= item.groupAlpha;
    if (color.a <= 0.002f) return;
    RectTransform& rt = text.rectTransform();
    const ScreenBox b = BoxOf(item, rt);
    const Rect rect = rt.rect();
    // A width of 0 is passed when the text does not wrap.
    const std::vector<std::string> lines = text.BreakLines(text.wrap ? rect.width : 0);
    // The glyph size follows the font size and the density, not the element's scale, so a text
    // that swells keeps its texture and is stretched by k. Size 20 at density 1.5 is drawn at 30
    // px; at 1.3 output pixels per interface pixel, k is about 0.87.
    const int px = std::max(1, static_cast<int>(std::lround(text.fontSize * density_)));
    const float k = b.pxPerUnitPx / density_;  // output pixels per texture pixel
    const float lineH = text.lineHeight() * b.pxPerUnitPx;
    const float blockH = lineH * static_cast<float>(lines.size());
    const int a = static_cast<int>(text.alignment);
    // Alignments are numbered row by row: 5 gives column 2 and row 1, the right side at middle
    // height.
    const int col = a % 3, row = a / 3;
    // A block taller than the box gives a negative start here: centred it sticks out at both ends,
    // bottom-aligned at the top.
    float y = row == 0 ? 0 : (row == 1 ? (b.h - blockH) * 0.5f : b.h - blockH);
    const int outline = text.outline ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * density_))) : 0;
    for (const std::string& line : lines) {
        const Texture* tex = TextTexture(line, px, text.bold, 0);
        if (tex) {
            const float w = tex->width * k, h = tex->height * k;
            const float x = col == 0 ? 0 : (col == 1 ? (b.w - w) * 0.5f : b.w - w);
            const float ty = y + (lineH - h) * 0.5f;
            if (text.shadow) {
                Color sc = text.shadowColor;
                // The shadow fades along with the text, and so does the outline below; the item's
                // tint reaches them through this alpha alone.
                sc.a *= color.a;
                // The shadow's y offset points up while output y runs down, hence the minus.
                Quad q = BoxQuad(b, x + text.shadowOffset.x * b.pxPerUnitPx, ty - text.shadowOffset.y * b.pxPerUnitPx, w, h);
                q.texture = tex;
                AsDrawn(q, b);
                q.color = sc;
                r_.Draw(q);
            }
            if (outline > 0) {
                if (const Texture* ot = TextTexture(line, px, text.bold, outline)) {
                    Color oc = text.outlineColor;
                    oc.a *= color.a;
                    // The outline's glyphs reach that much further out on each side, so its quad
                    // starts one outline width up and to the left to line up with the text.
                    Quad q = BoxQuad(b, x - outline * k, ty - outline * k, ot->width * k, ot->height * k);
                    q.texture = ot;
                    AsDrawn(q, b);
                    q.color = oc;
                    r_.Draw(q);
                }
            }
            // The text itself comes last, over its shadow and outline.
            Quad q = BoxQuad(b, x, ty, w, h);
            q.texture = tex;
            AsDrawn(q, b);
            q.color = color;
            r_.Draw(q);
        }
        // Advances even when the line had no texture, so the lines after it keep their places.
        y += lineH;
    }
}

}  // namespace engine
