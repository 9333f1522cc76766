/*
 * Builds two play-screen widgets from engine pictures drawn by cairo recipes: a clickable charge
 * meter and a ruby balance plate. Each builder turns the level data's view units into interface
 * pixels, shifts the position into its strip's own space, stacks the pictures, then adds the
 * components that drive them. The meter hands its fill, charge rates and animator to an UltiMate,
 * which also takes the clicks. The plate gets a RubyCounter, fed by a balance display and by coin
 * arrivals.
 */
#include "game/shooter/AidsHud.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/Coin.h"
#include "game/items/art/ItemArt.h"
#include "game/level/PlaySceneData.h"
#include "game/shooter/UltiMate.h"
#include "game/shooter/art/EmblemArt.h"
#include "game/shooter/art/HudArt.h"
#include "meta/progress/CurrencyBallance.h"
#include "ui/screens/MyButton.h"
#include "ui/screens/Widgets.h"

using engine::GameObject;

namespace {

// Interface pixels per view unit: sizes and positions from the level data are multiplied by it
// exactly once.
constexpr float PX = 100;

std::shared_ptr<engine::Sprite> Art(const std::string& key, float w, float h, engine::ArtRecipe recipe) {
    return engine::ArtBuilder::Get(key, w * PX, h * PX, std::move(recipe));
}

// The balance beside the ruby; it swells a little for every coin that arrives.
class RubyCounter : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<GameObject> icon;

    // The display reports through this callback, which may run before the builder has assigned
    // `text`, hence the test. It captures `this`, so the counter must stay at its address.
    RubyCounter()
        : display_([this](const std::string& s) {
              if (text) text->SetText(s);
          }) {}
    // `display_` is a plain member rather than an attached component, so its Awake, Start and
    // OnDestroy are forwarded by hand.
    void Awake() override { display_.Awake(); }
    void Start() override {
        display_.Start();
        // The handler captures `this`; OnDestroy must unsubscribe it, or a later coin would call
        // into a destroyed counter.
        coin_ = Coin::onArrived.Subscribe([this] { punchAt_ = engine::Time::now(); });
    }
    void LateUpdate() override {
        const float t = engine::Time::now() - punchAt_;
        // Half a sine wave over 0.2 s: scale 1 at t = 0, 1.25 at 0.1 s, back to 1 at 0.2 s. A coin
        // arriving mid-swell restarts it.
        const float s = t < 0.2f ? 1 + 0.25f * std::sin(t / 0.2f * 3.14159f) : 1;
        if (icon) icon->transform().SetLocalScale({s, s, 1});
    }
    void OnDestroy() override {
        display_.OnDestroy();
        Coin::onArrived.Unsubscribe(coin_);
    }

private:
    CurrencyBallance display_;
    Event<>::Handle coin_ = 0;
    // Far enough in the past that at time 0 t is already 10, so the icon does not swell before the
    // first coin.
    float punchAt_ = -10;
};

}  // namespace

void BuildUltimateMeter(GameObject& footer, const PlaySceneData& d) {
    // Turns a y measured from the centre of the 12.8-high view into one measured from the footer's
    // centre. With a footer 2 high the shift is 5.4, so y = -5.4 lands at 0.
    const float shift = 6.4f - d.footerHeight / 2;
    const float size = d.meterSize;
    auto glass = Art("meter_glass", size, size, ItemArt::DrawMeterGlass);
    auto& button = Widgets::Button(footer, "Ultimate", glass, d.meterPosition.x * PX, (d.meterPosition.y + shift) * PX, "", {});
    GameObject& root = button.gameObject();

    auto& glow = Widgets::Picture(root, Art("meter_glow", size * 1.5f, size * 1.5f, ItemArt::DrawMeterGlow), 0, 0);
    glow.gameObject().SetName("Glow");
    glow.raycastTarget = false;
    glow.color.a = 0;
    auto& fill = Widgets::Picture(root, Art("meter_fill", size, size, ItemArt::DrawMeterFill), 0, 0);
    fill.gameObject().SetName("Fill");
    fill.raycastTarget = false;
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Vertical;
    fill.fillOrigin = engine::Image::ORIGIN_BOTTOM;
    fill.SetFillAmount(0);
    auto& face = Widgets::Picture(root, Art("meter_face", size, size, [](cairo_t* cr, double w, double h) {
                                      // The ring's stroke reaches 1.04 r, or 0.468 of the side, so
                                      // it stays inside the picture's half side of 0.5.
                                      const double r = std::fmin(w, h) * 0.45;
                                      EmblemArt::Draw(cr, w / 2, h / 2, r * 0.55, EmblemArt::Emblem::Ultimate);
                                      cairo_arc(cr, w / 2, h / 2, r, 0, 6.2831853);
                                      cairo_set_source_rgb(cr, 1, 0.9, 0.6);
                                      cairo_set_line_width(cr, r * 0.08);
                                      cairo_stroke(cr);
                                      // Squashes a circle into a highlight 0.35 r by 0.175 r.
                                      // Cairo keeps the path across the restore, so the fill below
                                      // still paints the ellipse.
                                      cairo_save(cr);
                                      cairo_translate(cr, w / 2 - r * 0.35, h / 2 - r * 0.5);
                                      cairo_scale(cr, 1, 0.5);
                                      cairo_arc(cr, 0, 0, r * 0.35, 0, 6.2831853);
                                      cairo_restore(cr);
                                      cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
                                      cairo_fill(cr);
                                  }),
                                  0, 0);
    face.gameObject().SetName("Face");
    face.raycastTarget = false;

    auto& meter = root.AddComponent<UltiMate>();
    meter.ultimate = &fill;
    meter.chargePerBall = d.chargePerBall;
    meter.chargePerCombo = d.chargePerCombo;
    auto& anim = root.AddComponent<engine::Animator>();
    engine::Ref<engine::Image> glowRef(&glow);
    engine::Ref<GameObject> faceRef(&face.gameObject());
    // Idle undoes what the pulse changed; the glow's scale can stay as it was, since its alpha is
    // 0.
    anim.AddState("Idle", 0, [glowRef, faceRef](float) {
        if (glowRef) glowRef->color.a = 0;
        if (faceRef) faceRef->transform().SetLocalScale({1, 1, 1});
    });
    anim.AddState(
        "Glass_animation", 0.9f,
        [glowRef, faceRef](float t) {
            // One full sine turn as t goes from 0 to 1: pulse is 0.5 at the start, 1 at 0.25, 0 at
            // 0.75 and 0.5 at the end, so repeats join without a jump.
            const float pulse = 0.5f + 0.5f * std::sin(t * 6.2831853f);
            if (glowRef) {
                glowRef->color.a = 0.55f + 0.45f * pulse;
                const float g = 1 + 0.12f * pulse;
                glowRef->transform().SetLocalScale({g, g, 1});
            }
            if (faceRef) {
                const float s = 1 + 0.06f * pulse;
                faceRef->transform().SetLocalScale({s, s, 1});
            }
        },
        true);
    meter.animator = &anim;
    engine::Ref<UltiMate> ref(&meter);
    root.AddComponent<ClickAction>().action = [ref] {
        if (ref) ref->Onclick();
    };
}

void BuildRubyCounter(GameObject& header, const PlaySceneData& d, float inset) {
    const float shift = d.headerHeight / 2 - 6.4f - inset / 2;  // as the header's own children
    const float w = d.rubyCounterWidth, h = d.rubyCounterHeight;
    auto& plate = Widgets::Picture(header, Art("ruby_counter_plate", w, h, HudArt::DrawBarFrame),
                                   d.rubyCounterPosition.x * PX, (d.rubyCounterPosition.y + shift) * PX);
    plate.gameObject().SetName("RubyCounter");
    // The ruby overhangs the plate's left end: with w = 3 and h = 1 its centre is at -1.1 and its
    // edge at -1.675, past the plate's -1.5.
    auto& icon = Widgets::Picture(plate.gameObject(), Art("ruby_counter_icon", h * 1.15f, h * 1.15f,
                                                          [](cairo_t* cr, double ww, double hh) { ItemArt::DrawRuby(cr, ww, hh, 0.6); }),
                                  -(w / 2 - h * 0.4f) * PX, 0);
    icon.gameObject().SetName("Icon");
    auto& text = Widgets::Label(plate.gameObject(), "", h * 0.3f * PX, 0, static_cast<int>(h * 0.62f * PX), w * PX);
    text.gameObject().SetName("Balance");
    text.color = {1, 0.92f, 0.8f, 1};
    auto& counter = plate.gameObject().AddComponent<RubyCounter>();
    counter.text = &text;
    counter.icon = &icon.gameObject();
}
