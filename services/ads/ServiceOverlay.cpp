/*
 * Builds the layer that service cards are drawn on, and its artwork. Root makes one canvas object
 * that outlives scene changes and keeps it in Slot, where ActiveButton also looks. Button and
 * Blocker add pictures that catch presses, and MakeModal turns a card into one that claims the
 * Back key while it lives. The art functions return sprites holding a cairo recipe, which draws
 * when it is run and not when the sprite is made.
 */
#include "services/ads/ServiceOverlay.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/CanvasRefiner.h"

namespace ServiceOverlay {

namespace {

engine::Ref<engine::GameObject>& Slot() {
    static engine::Ref<engine::GameObject> root;
    return root;
}

struct Hue {
    double r, g, b;
};
// Violet, teal, gold, rose: the palette of the game's own buttons.
constexpr Hue HUES[] = {{0.55, 0.25, 0.95}, {0.10, 0.65, 0.70}, {0.95, 0.65, 0.15}, {0.85, 0.25, 0.45}};

// The radius is capped at half the shorter side, so a large one gives round ends and not crossing
// arcs. Cairo joins the four corner arcs with the straight edges, and the new sub-path keeps a
// stray line from running in from an earlier point.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

// The key spells out the art's kind and size, plus the hue where there is one, because the recipe
// itself cannot be compared.
std::shared_ptr<engine::Sprite> MakeSprite(std::string key, float w, float h, engine::ArtRecipe recipe) {
    auto s = std::make_shared<engine::Sprite>();
    s->key = std::move(key);
    s->designWidth = w;
    s->designHeight = h;
    s->recipe = std::move(recipe);
    return s;
}

// The gradient starts up and to the left of the centre, which lights the ball from there: at
// radius 100 the bright point sits 35 left and 40 up. Light stops are capped at 1, so violet's
// blue of 0.95 + 0.45 becomes 1.
void Ball(cairo_t* cr, double x, double y, double r, Hue c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgb(p, 0, std::min(1.0, c.r + 0.45), std::min(1.0, c.g + 0.45), std::min(1.0, c.b + 0.45));
    cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r * 0.45, c.g * 0.45, c.b * 0.45);
    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this releases only ours.
    cairo_pattern_destroy(p);
    cairo_arc(cr, x - r * 0.35, y - r * 0.4, r * 0.22, 0, 2 * std::numbers::pi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

}  // namespace

// Counts the cards alive, from Awake to OnDestroy, so the count covers several cards at once. A
// card with no handler still counts and still claims Back, but does nothing on the press.
struct ModalCard : engine::Component {
    static inline int live = 0;
    std::function<void()> onBack;
    void Awake() override { ++live; }
    void OnDestroy() override { --live; }
    void Update() override {
        if (onBack && engine::Input::RawKeyDown(engine::Key::Back)) onBack();
    }
};

void MakeModal(engine::GameObject& card, std::function<void()> onBack) {
    // The static makes the claim register once, however many cards are made. It reads the live
    // count each time it is asked, so it lapses by itself when the last card is destroyed.
    static const bool claimed = [] {
        engine::Input::SetBackKeyClaim([] { return ModalCard::live > 0; });
        return true;
    }();
    (void)claimed;
    card.AddComponent<ModalCard>().onBack = std::move(onBack);
}

bool IsModalShowing() { return ModalCard::live > 0; }

// Reads the slot and not Root, so a lookup never creates the overlay. With two buttons of one name
// the first found wins.
engine::GameObject* ActiveButton(const std::string& name) {
    if (!Slot()) return nullptr;
    for (auto* b : Slot()->GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == name) return &b->gameObject();
    return nullptr;
}

engine::GameObject* Root() {
    auto& slot = Slot();
    if (slot) return slot.get();
    // There is nowhere to create the object without a current scene, so callers must be ready for
    // null.
    if (!engine::Scene::hasCurrent()) return nullptr;
    auto& o = engine::Scene::current().CreateObject("serviceOverlay");
    o.DontDestroyOnLoad();
    o.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
    o.AddComponent<CanvasRefiner>().isFullScreen = true;
    slot = engine::Ref<engine::GameObject>(o);
    return &o;
}

engine::Button& Button(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                       float x, float y, float w, float h, const std::string& caption, std::function<void()> onClick) {
    auto& img = Picture(parent, std::move(sprite), x, y, w, h);
    auto& o = img.gameObject();
    // ActiveButton finds buttons by this name, so it should be unique among those showing.
    o.SetName(name);
    img.raycastTarget = true;
    auto& b = o.AddComponent<engine::Button>();
    // The caption is sized from the button: a height of 100 passes 40, cut to a whole number.
    if (!caption.empty()) Label(o, caption, 0, 3, int(h * 0.4f), w);
    if (onClick) b.onClick.Subscribe(std::move(onClick));
    return b;
}

engine::Image& Blocker(engine::GameObject& parent, float alpha) {
    // Centred and 4000 units each way, so that it reaches well past the cards and takes the
    // presses beside them.
    auto& img = Picture(parent, nullptr, 0, 0, 4000, 4000);
    img.gameObject().SetName("blocker");
    img.color = {0.04f, 0.01f, 0.09f, alpha};
    img.raycastTarget = true;
    return img;
}

std::shared_ptr<engine::Sprite> PanelArt(float w, float h, int hue) {
    // An out-of-range hue uses the nearest end, so 7 draws rose. The colour is captured by value
    // because the recipe outlives this call.
    const Hue c = HUES[std::clamp(hue, 0, 3)];
    return MakeSprite("svc_panel_" + std::to_string(int(w)) + "x" + std::to_string(int(h)) + "_" + std::to_string(hue), w, h,
                      [c](cairo_t* cr, double W, double H) {
                          // The 6 wide outline reaches 3 outside its path, so the inset of 4
                          // leaves 1 unit of margin.
                          RoundedRect(cr, 4, 4, W - 8, H - 8, 36);
                          cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, H);
                          cairo_pattern_add_color_stop_rgb(p, 0, c.r * 0.55 + 0.08, c.g * 0.55 + 0.04, c.b * 0.55 + 0.1);
                          cairo_pattern_add_color_stop_rgb(p, 1, c.r * 0.25, c.g * 0.25, c.b * 0.3);
                          cairo_set_source(cr, p);
                          // Preserving the path lets the outline below follow the same shape
                          // without building it again.
                          cairo_fill_preserve(cr);
                          cairo_pattern_destroy(p);
                          cairo_set_line_width(cr, 6);
                          cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.85);
                          cairo_stroke(cr);
                      });
}

std::shared_ptr<engine::Sprite> PillArt(float w, float h, int hue) {
    const Hue c = HUES[std::clamp(hue, 0, 3)];
    return MakeSprite("svc_pill_" + std::to_string(int(w)) + "x" + std::to_string(int(h)) + "_" + std::to_string(hue), w, h,
                      [c](cairo_t* cr, double W, double H) {
                          // Half the full height is more than the inset shape allows, so
                          // RoundedRect cuts it: at a height of 100 the radius 50 becomes 47,
                          // which makes the ends exact half circles.
                          RoundedRect(cr, 3, 3, W - 6, H - 6, H / 2);
                          cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, H);
                          cairo_pattern_add_color_stop_rgb(p, 0, std::min(1.0, c.r + 0.25), std::min(1.0, c.g + 0.25),
                                                           std::min(1.0, c.b + 0.25));
                          cairo_pattern_add_color_stop_rgb(p, 1, c.r * 0.7, c.g * 0.7, c.b * 0.7);
                          cairo_set_source(cr, p);
                          cairo_fill_preserve(cr);
                          cairo_pattern_destroy(p);
                          cairo_set_line_width(cr, 4);
                          cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
                          cairo_stroke(cr);
                      });
}

std::shared_ptr<engine::Sprite> CloseArt(float d) {
    return MakeSprite("svc_close_" + std::to_string(int(d)), d, d, [](cairo_t* cr, double W, double H) {
        // For a diameter of 60 the radius is 27, and the 4 wide ring then ends at 29, inside the
        // edge at 30.
        const double r = std::min(W, H) / 2 - 3;
        cairo_arc(cr, W / 2, H / 2, r, 0, 2 * std::numbers::pi);
        cairo_set_source_rgba(cr, 0.1, 0.05, 0.15, 0.85);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_stroke(cr);
        // The cross scales with the disc: at radius 27 its arms reach about 11 from the centre
        // each way. The stroke above cleared the circle's path, so only the cross is drawn next.
        const double a = r * 0.42;
        cairo_set_line_width(cr, r * 0.22);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, W / 2 - a, H / 2 - a);
        cairo_line_to(cr, W / 2 + a, H / 2 + a);
        cairo_move_to(cr, W / 2 + a, H / 2 - a);
        cairo_line_to(cr, W / 2 - a, H / 2 + a);
        cairo_stroke(cr);
    });
}

std::shared_ptr<engine::Sprite> MarkArt(float w, float h) {
    return MakeSprite("svc_mark_" + std::to_string(int(w)) + "x" + std::to_string(int(h)), w, h,
                      [](cairo_t* cr, double W, double H) {
                          // The row of balls spans 6.2 radii, so dividing the width by 6.5 leaves
                          // a little space at the sides. A 650 x 400 mark gets a radius of 100.
                          const double r = std::min(W / 6.5, H / 2.4);
                          Ball(cr, W / 2 - 2.1 * r, H / 2 + r * 0.2, r, HUES[0]);
                          Ball(cr, W / 2 + 2.1 * r, H / 2 + r * 0.2, r, HUES[1]);
                          // Drawn last because it is larger and slightly overlaps both side balls:
                          // its edge lies 1.15 radii from the middle, theirs 1.1.
                          Ball(cr, W / 2, H / 2 - r * 0.1, r * 1.15, HUES[2]);
                      });
}

}  // namespace ServiceOverlay
