/*
 * Builds the play interface from the measures in PlaySceneData and wires it to the objects that
 * drive it. BuildPlayHud makes the canvas first, since the header, the footer and the bonus text
 * hang from it; the compliment and the guides are placed straight in the scene. Layout values are
 * world units, 100 interface px each, for a view reaching 6.4 above and below the centre, and the
 * strip builders turn them into offsets from their strip. The results are left in MainController
 * and PlayUtils: progress bar, compliment, templates and flight targets.
 */
#include "game/shooter/PlayHud.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/level/Guide.h"
#include "game/level/GuideController.h"
#include "game/level/MainController.h"
#include "game/level/PlaySceneData.h"
#include "game/items/ItemTemplates.h"
#include "game/shooter/AidsHud.h"
#include "game/shooter/BonusText.h"
#include "game/shooter/CProgress.h"
#include "game/shooter/Compliment.h"
#include "game/shooter/FooterBooster.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/ScoreNumber.h"
#include "game/shooter/HudBadges.h"
#include "engine/input/Input.h"
#include "game/shooter/SpawnAndMoveObjects.h"
#include "game/shooter/art/HudArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/CanvasRefiner.h"
#include "services/UICamera.h"
#include "ui/screens/MyButton.h"
#include "ui/screens/DialogButtons.h"
#include "ui/screens/Widgets.h"

using engine::GameObject;
using engine::Scene;
using engine::Vector3;

namespace {

// Interface art sits toward the camera (negative z) and above the board in draw order.
constexpr int HUD_ORDER = 50;

// Drifts its object up by `rise` over a second from where it stands at its first frame.
engine::SpriteRenderer& Sprite(GameObject& o, std::shared_ptr<engine::Sprite> s, float w, float h, int order = HUD_ORDER) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(s);
    r.size = {w, h};
    r.sortingOrder = order;
    return r;
}

std::shared_ptr<engine::Sprite> Art(const std::string& key, float w, float h, engine::ArtRecipe recipe,
                                    engine::Vector2 pivot = {0.5f, 0.5f}) {
    // Sizes come in world units and are drawn at 100 pixels per unit, so 1.5 becomes 150.
    return engine::ArtBuilder::Get(key, w * 100, h * 100, std::move(recipe), pivot);
}

GameObject& Child(Scene& sc, const char* name, GameObject* parent, Vector3 local) {
    GameObject& o = sc.CreateObject(name, parent ? &parent->transform() : nullptr);
    // The position is relative to the parent when there is one and a world position otherwise.
    if (parent) o.transform().SetLocalPosition(local);
    else o.transform().SetPosition(local);
    return o;
}

// Interface pixels from world units: the HUD canvas sits on the world origin.
constexpr float PX = 100;

engine::Text& Lettering(GameObject& parent, const std::string& name, float x, float y, float height,
                        engine::Color color, engine::Color outline) {
    // The letter size is 90% of the height in px: a height of 0.5 gives about 45, with an outline
    // of 3.5. Small lettering keeps an outline of at least 2.
    auto& t = Widgets::Label(parent, "", x, y, static_cast<int>(height * PX * 0.9f), 400);
    t.gameObject().SetName(name);
    t.color = color;
    t.outline = true;
    t.outlineColor = outline;
    t.outlineWidth = std::max(2.0f, height * PX * 0.07f);
    t.wrap = false;
    return t;
}

// A strip as wide as the canvas with its top (or bottom) edge on the canvas's, so it rides that
// edge through every refit of the canvas; its panel picture fills it.
GameObject& EdgeStrip(GameObject& hud, const char* name, bool top, float height, std::shared_ptr<engine::Sprite> panel) {
    GameObject& strip = Widgets::Node(hud, std::string(name) + "Strip", 0, 0);
    auto& r = engine::RectTransform::Of(strip);
    const float y = top ? 1.f : 0.f;
    // Both anchors lie on the same edge and span the full width, so a width delta of zero means
    // exactly the canvas's width.
    r.SetAnchors({0, y}, {1, y});
    // The pivot shares that edge, which makes the height extend inward from it.
    r.SetPivot({0.5f, y});
    r.SetSizeDelta({0, height * PX});
    r.SetAnchoredPosition({0, 0});
    auto& picture = Widgets::Picture(strip, std::move(panel), 0, 0);
    picture.gameObject().SetName(name);
    auto& pr = engine::RectTransform::Of(picture.gameObject());
    // Anchored to all four corners with no delta, the picture takes the strip's size, whatever
    // size it was drawn at.
    pr.SetAnchors({0, 0}, {1, 1});
    pr.SetSizeDelta({0, 0});
    pr.SetAnchoredPosition({0, 0});
    return strip;
}

GameObject& BuildHeader(GameObject& hud, MainController& flow, const PlaySceneData& d, float halfW, float inset) {
    Scene& sc = hud.scene();
    // The layout's y values are given for a 6.4-high view; children sit from the strip's centre.
    // On a tall phone the panel reaches `inset` higher and everything on it sits that much lower,
    // clear of a notch or a camera hole.
    GameObject& header = EdgeStrip(hud, "Header", true, d.headerHeight + inset,
                                   Art("hud_header", 2 * halfW, d.headerHeight + inset, HudArt::DrawHeaderPanel));
    // Turns a layout y into an offset from the strip's centre. With a header 1.2 high and no
    // inset, y 5.8 gives 5.8 + 0.6 - 6.4 = 0, the centre; an inset of 0.32 gives -0.16, since the
    // strip's centre itself moves by half the inset.
    const float shift = d.headerHeight / 2 - 6.4f - inset / 2;

    auto& score = Lettering(header, "Score", d.scorePosition.x * PX, (d.scorePosition.y + shift) * PX, d.scoreHeight,
                            {1, 0.88f, 0.35f, 1}, {0.35f, 0.12f, 0.02f, 1});
    ScoreNumber& number = score.gameObject().AddComponent<ScoreNumber>();

    const float barW = d.progressWidth * PX, barH = d.progressHeight * PX;
    // The frame is 0.1 larger than the fill in both directions, leaving a border of 0.05 on each
    // side.
    auto& bar = Widgets::Picture(header, Art("hud_bar_frame", d.progressWidth + 0.1f, d.progressHeight + 0.1f, HudArt::DrawBarFrame),
                                 d.progressPosition.x * PX, (d.progressPosition.y + shift) * PX);
    bar.gameObject().SetName("ProgressBar");
    // The fill grows from the bar's left edge.
    auto& fill = Widgets::Picture(bar.gameObject(), Art("hud_bar_fill", d.progressWidth, d.progressHeight, HudArt::DrawBarFill),
                                  -barW / 2, 0, barW, barH);
    fill.gameObject().SetName("Fill");
    auto& fillRect = engine::RectTransform::Of(fill.gameObject());
    fillRect.SetPivot({0, 0.5f});
    // The position is set again after the pivot: it now names the fill's left end, which has to
    // lie at the bar's left end.
    fillRect.SetAnchoredPosition({-barW / 2, 0});
    CProgress& progress = fill.gameObject().AddComponent<CProgress>();
    progress.rectransform = fillRect;
    progress.targetsPercent = d.targetsPercent;
    auto offStar = Art("hud_star_off", d.starSize, d.starSize, [](cairo_t* cr, double w, double h) { HudArt::DrawStar(cr, w, h, false); });
    auto onStar = Art("hud_star_on", d.starSize * 1.1f, d.starSize * 1.1f,
                      [](cairo_t* cr, double w, double h) { HudArt::DrawStar(cr, w, h, true); });
    for (float percent : d.targetsPercent) {
        // The target is a fraction of the bar's width: on a bar 200 px wide, 0.7 puts the star at
        // -100 + 140 = 40 px from the centre.
        auto& mark = Widgets::Picture(bar.gameObject(), offStar, -barW / 2 + barW * percent, 0);
        mark.gameObject().SetName("StarMark");
        // The lit star is a hidden child of the unlit one, so showing it covers the mark in the
        // same place.
        auto& lit = Widgets::Picture(mark.gameObject(), onStar, 0, 0);
        lit.gameObject().SetName("Star");
        lit.gameObject().SetActive(false);
        // Stars are added in the order of targetsPercent, so a star and its target share an index.
        progress.stars.emplace_back(&lit.gameObject());
    }
    // The score label and the level flow both hold this one progress component, so they act on the
    // same bar.
    number.progress = &progress;
    flow.progress = &progress;

    auto& pause = Widgets::Button(header, "pause", Art("hud_pause", d.pauseSize, d.pauseSize, HudArt::DrawPauseButton),
                                  d.pausePosition.x * PX, (d.pausePosition.y + shift) * PX, "", {});
    pause.gameObject().AddComponent<ButtonPause>();
    // Under the ruby counter, level with the score bar.
    AddLevelNumber(header, flow.level, d.rubyCounterPosition.x * PX, (d.progressPosition.y + shift) * PX);
    (void)sc;
    return header;
}

void BuildFooter(GameObject& hud, const PlaySceneData& d, float halfW) {
    GameObject& footer = EdgeStrip(hud, "Footer", false, d.footerHeight,
                                   Art("hud_footer", 2 * halfW, d.footerHeight, HudArt::DrawFooterPanel));
    // The counterpart of the header's shift, measured from the bottom edge at -6.4: with a footer
    // 1.4 high, y -5.7 gives -5.7 + 6.4 - 0.7 = 0, the strip's centre.
    const float shift = 6.4f - d.footerHeight / 2;
    const float badge = d.boosterSize * 0.42f;
    auto badgeArt = Art("hud_badge", badge, badge, HudArt::DrawCountBadge);
    for (int id = 0; id < 5; ++id) {
        // Id 2 stands on the centre and the others at whole spacings from it: id 0 two to the
        // left, id 4 two to the right.
        float x = d.boostersCenterX + (static_cast<float>(id) - 2) * d.boosterSpacing;
        // The recipe captures the id by value because the loop variable is gone once this pass
        // ends.
        auto art = Art("hud_booster_" + std::to_string(id), d.boosterSize, d.boosterSize,
                       [id](cairo_t* cr, double w, double h) { HudArt::DrawBoosterButton(cr, w, h, id); });
        auto& button = Widgets::Button(footer, "Booster" + std::to_string(id), art, x * PX, (d.boosterY + shift) * PX, "", {});
        auto& fb = button.gameObject().AddComponent<FooterBooster>();
        fb.boosterID = id;
        // The click action holds a reference it can test, so a click after the booster component
        // has gone does nothing.
        engine::Ref<FooterBooster> self(&fb);
        button.gameObject().AddComponent<ClickAction>().action = [self] {
            if (self) self->OnClick();
        };

        // The offsets are shares of the button's size, which keeps the badge at its lower right
        // corner for any boosterSize.
        auto& count = Widgets::Picture(button.gameObject(), badgeArt, d.boosterSize * 0.36f * PX, -d.boosterSize * 0.32f * PX);
        count.gameObject().SetName("Count");
        auto& label = Lettering(count.gameObject(), "Label", 0, 0, badge * 0.62f, {1, 1, 1, 1}, {0.35f, 0.02f, 0.05f, 1});
        label.shadow = false;
        auto& bn = count.gameObject().AddComponent<BoosterNumber>();
        // The same id as the button's: OnClick spends from the label's id but picks the effect by
        // its own.
        bn.boosterID = id;
        fb.boosterNumber = &bn;
    }
    BuildUltimateMeter(footer, d);
}

void BuildCompliment(Scene& sc, MainController& flow, const PlaySceneData& d) {
    GameObject& o = Child(sc, "Compliment", nullptr, d.complimentPosition);
    auto& r = Sprite(o, nullptr, d.complimentWidth, d.complimentHeight, HUD_ORDER + 10);
    // Starts transparent, so nothing shows before the animator first runs.
    r.color.a = 0;
    auto& c = o.AddComponent<Compliment>();
    c.sRenderer = &r;
    // Indexed by Compliment::Type. The first two have no word and keep a null picture, so DoTask
    // drops requests for them.
    static const char* const words[] = {"", "", "Good job", "Great", "Well done", "Excellent", "Awesome"};
    c.sprites.assign(7, nullptr);
    for (int t = 2; t < 7; ++t) {
        std::string w = words[t];
        c.sprites[t] = Art("compliment_" + std::to_string(t), d.complimentWidth, d.complimentHeight,
                           [w, t](cairo_t* cr, double ww, double hh) { HudArt::DrawComplimentWord(cr, ww, hh, w, t); });
    }
    auto& anim = o.AddComponent<engine::Animator>();
    // The state callbacks outlive this function, so they hold references they can test instead of
    // the local ones.
    engine::Ref<engine::SpriteRenderer> rr(&r);
    engine::Ref<GameObject> obj(&o);
    // Rest means fully transparent; the object itself stays active, so its animator can take the
    // next trigger.
    anim.AddState("Idle", 0, [rr](float) { if (rr) rr->color.a = 0; });
    // The curves take t from 0 to 1: the scale goes from 0.3 to 1.2 by 0.15, settles to 1 by 0.25
    // and stays there.
    anim.AddState("Show", d.complimentShowTime, [rr, obj](float t) {
        if (!rr || !obj) return;
        // Pops in with an overshoot, holds, then fades while drifting up a little.
        float pop = t < 0.15f ? 0.3f + 0.9f * (t / 0.15f) : t < 0.25f ? 1.2f - 0.2f * ((t - 0.15f) / 0.1f) : 1.0f;
        // Opaque up to 0.75, then a straight fade: at 0.9 the alpha is 0.4, at 1 it is 0.
        rr->color.a = t < 0.75f ? 1.0f : 1.0f - (t - 0.75f) / 0.25f;
        obj->transform().SetLocalScale({pop, pop, 1});
    });
    // The only way into Show leads from Idle, and its trigger name must match the one DoTask sets.
    anim.AddTransition(engine::Animator::OnTrigger("Idle", "show", "Show"));
    // The return to Idle is what makes IsAvailable2Show true again; without it a single compliment
    // would block all later ones.
    anim.AddTransition(engine::Animator::AfterExit("Show", "Idle"));
    c.anim = &anim;
    flow.compliment = &c;
}

void BuildGuides(Scene& sc, const PlaySceneData& d) {
    GameObject& g = sc.CreateObject("Guides");
    g.AddComponent<GuideController>();
    struct Line {
        Guide::Type type;
        const char* text;
    };
    // Each entry becomes a guide object of its own. Two types share a text but remain separate
    // guides, with their art keyed by type name.
    static const Line lines[] = {
        {Guide::Type::SwitchBalls, "Tap the cannon to swap balls"},
        {Guide::Type::TipSkipBall, "Shoot into gaps to skip a ball"},
        {Guide::Type::TipSwitchBalls, "Tap the cannon to swap balls"},
        {Guide::Type::boss, "Hit the boss with your balls"},
        {Guide::Type::bossxanh, "Hit the boss with balls to win"},
        {Guide::Type::bossbien, "Shape-shifter! Its bar shows what hurts it"},
        {Guide::Type::bossbang, "Free frozen balls to hurt the boss"},
        {Guide::Type::banhno, "Pop ghost balls to hurt the boss"},
        {Guide::Type::bomtime, "Blow the timed bomb up in time"},
    };
    for (const Line& l : lines) {
        GameObject& holder = sc.CreateObject("Guide", &g.transform());
        auto& guide = holder.AddComponent<Guide>();
        guide.type = l.type;
        guide.autoHideAfterTime = d.guideAutoHide;
        // The card is a child of the guide's object, so hiding it leaves the Guide component's own
        // object active.
        GameObject& content = Child(sc, "Content", &holder, d.guidePosition);
        // A copy for the drawing recipe to own, independent of the table entry.
        std::string text = l.text;
        Sprite(content, Art(std::string("guide_") + Guide::TypeName(l.type), d.guideWidth, d.guideHeight,
                            [text](cairo_t* cr, double w, double h) { HudArt::DrawGuideCard(cr, w, h, text); }),
               d.guideWidth, d.guideHeight, HUD_ORDER + 8);
        // Every card starts hidden; its Guide holds the reference needed to show it.
        content.SetActive(false);
        guide.content = &content;
    }
}

void RegisterEffects(GameObject& hud, PlayUtils& u, MainController& flow, const PlaySceneData& d) {
    // The "+N" lives on the HUD canvas; the level flow places it at the explosion in world units.
    float rise = d.bonusTextRise, height = d.bonusTextHeight;
    engine::Ref<GameObject> canvas(&hud);
    u.bonusText = engine::Template{"BonusText", [rise, height, canvas](Scene& s) -> GameObject& {
                                       // The canvas can be gone by the time a bonus text is made,
                                       // and without it there is nothing to parent the text to, so
                                       // this fails loudly.
                                       if (!canvas)
                                           throw std::logic_error("BonusText needs the HUD canvas: build the HUD first.");
                                       // The node is a small anchor at the canvas centre; the
                                       // lettering sits on it as a child, so moving the node moves
                                       // the text.
                                       GameObject& o = Widgets::Node(*canvas, "BonusText", 0, 0, 10, 10);
                                       Lettering(o, "Text", 0, 0, height, {1, 0.93f, 0.5f, 1}, {0.4f, 0.1f, 0.0f, 1});
                                       // BonusText goes on the outer node, so the rise applies to
                                       // the whole text object.
                                       o.AddComponent<BonusText>().rise = rise;
                                       (void)s;
                                       return o;
                                   }};

    float sparkle = d.sparkleSize;
    auto sparkleArt = Art("fx_sparkle", sparkle, sparkle, HudArt::DrawSparkle);
    // The component is added to the level flow's own object, separate from the HUD canvas.
    auto& flight = flow.gameObject().AddComponent<SpawnAndMoveObjects>();
    flight.quality = d.flightQuality;
    flight.gapTime = d.flightGap;
    flight.tweenArgs.speed = d.flightSpeed;
    // The art is built once above and shared by every sparkle, since a single flight may create
    // many.
    flight.templ = engine::Template{"ScoreSparkle", [sparkleArt, sparkle](Scene& s) -> GameObject& {
                                        GameObject& o = s.CreateObject("ScoreSparkle");
                                        Sprite(o, sparkleArt, sparkle, sparkle, HUD_ORDER + 7);
                                        o.AddComponent<Sparkle>();
                                        return o;
                                    }};

    RegisterItemTemplates(hud.scene(), u, flow, d);
}

}  // namespace

void BuildPlayHud(Scene& sc, PlayUtils& utils, MainController& flow, const PlaySceneData& d) {
    // Sets the width at which the panel art is drawn; the strips themselves follow the canvas.
    float halfW = UICamera::VisibleHalfWidth();
    // Above the screens' canvas, below the dialogs; it takes the visible area at every refit.
    GameObject& hud = Widgets::MakeCanvas(sc, "hud", 10).gameObject();
    hud.AddComponent<CanvasRefiner>().isFullScreen = true;
    // Computed once and passed on, because the header, the ruby counter and the flight targets
    // must all drop by the same amount.
    const float inset = SafeTopInset(engine::Screen::width(), engine::Screen::height());
    GameObject& header = BuildHeader(hud, flow, d, halfW, inset);
    BuildRubyCounter(header, d, inset);
    BuildFooter(hud, d, halfW);
    BuildCompliment(sc, flow, d);
    BuildGuides(sc, d);
    RegisterEffects(hud, utils, flow, d);
    // The flight targets ride with the header: placed in the world now, children of its strip.
    // The layout's targets are given for a header whose top edge is at 6.4.
    Vector3 corners[4];
    engine::RectTransform::Of(header).GetWorldCorners(corners);
    // How far the real header lies from the layout's: with its top edge at 7.2 and an inset of
    // 0.32, targets move up by 7.2 - 6.4 - 0.32 = 0.48. This needs the header already built.
    const Vector3 top{0, corners[1].y - 6.4f - inset, 0};
    auto target = [&](const char* name, Vector3 world) {
        GameObject& o = sc.CreateObject(name, &header.transform());
        // Set in world units after parenting, so the strip's own position is not added to the
        // target.
        o.transform().SetPosition(world);
        return &o;
    };
    utils.scoreMoveTarget = target("ScoreMoveTarget", d.scoreMoveTarget + top);
    utils.coinMoveTarget = target("CoinMoveTarget", d.coinMoveTarget + top);
    utils.levelCannon = d.levelCannon;
}
