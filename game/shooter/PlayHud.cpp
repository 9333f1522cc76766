#include "game/shooter/PlayHud.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/level/FlowServices.h"
#include "game/level/Guide.h"
#include "game/level/GuideController.h"
#include "game/level/MainController.h"
#include "game/level/PlaySceneData.h"
#include "game/shooter/BonusText.h"
#include "game/shooter/CProgress.h"
#include "game/shooter/Compliment.h"
#include "game/shooter/FooterBooster.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/ScoreNumber.h"
#include "game/shooter/HudButton.h"
#include "game/shooter/SpawnAndMoveObjects.h"
#include "game/shooter/SpriteText.h"
#include "game/shooter/art/HudArt.h"

using engine::GameObject;
using engine::Scene;
using engine::Vector3;

namespace {

// Interface art sits toward the camera (negative z) and above the board in draw order.
constexpr int HUD_ORDER = 50;

// Drifts its object up by `rise` over a second from where it stands at its first frame.
class FloatUp : public engine::Component {
public:
    float rise = 0.7f;
    void Start() override {
        engine::Tweens::Move(gameObject(), transform().position() + Vector3{0, rise, 0}, 1.0f).SetEase(engine::Ease::OutQuad);
    }
};

engine::SpriteRenderer& Sprite(GameObject& o, std::shared_ptr<engine::Sprite> s, float w, float h, int order = HUD_ORDER) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(s);
    r.size = {w, h};
    r.sortingOrder = order;
    return r;
}

std::shared_ptr<engine::Sprite> Art(const std::string& key, float w, float h, engine::ArtRecipe recipe,
                                    engine::Vector2 pivot = {0.5f, 0.5f}) {
    return engine::ArtBuilder::Get(key, w * 100, h * 100, std::move(recipe), pivot);
}

GameObject& Child(Scene& sc, const char* name, GameObject* parent, Vector3 local) {
    GameObject& o = sc.CreateObject(name, parent ? &parent->transform() : nullptr);
    if (parent) o.transform().SetLocalPosition(local);
    else o.transform().SetPosition(local);
    return o;
}

SpriteText& Lettering(GameObject& o, float height, TextStyle style = {}, int order = HUD_ORDER + 2) {
    auto& t = o.AddComponent<SpriteText>();
    t.height = height;
    t.style = std::move(style);
    t.sortingOrder = order;
    return t;
}

void BuildHeader(Scene& sc, MainController& flow, const PlaySceneData& d, float halfW, float halfH) {
    GameObject& header = Child(sc, "Header", nullptr, {0, halfH - d.headerHeight / 2, -2});
    Sprite(header, Art("hud_header", 2 * halfW, d.headerHeight, HudArt::DrawHeaderPanel), 2 * halfW, d.headerHeight, HUD_ORDER - 2);

    GameObject& score = Child(sc, "Score", nullptr, d.scorePosition);
    Lettering(score, d.scoreHeight);
    ScoreNumber& number = score.AddComponent<ScoreNumber>();

    GameObject& bar = Child(sc, "ProgressBar", nullptr, d.progressPosition);
    Sprite(bar, Art("hud_bar_frame", d.progressWidth + 0.1f, d.progressHeight + 0.1f, HudArt::DrawBarFrame),
           d.progressWidth + 0.1f, d.progressHeight + 0.1f, HUD_ORDER);
    GameObject& fill = Child(sc, "Fill", &bar, {0, 0, -0.01f});
    auto& fillSprite = Sprite(fill, Art("hud_bar_fill", d.progressWidth, d.progressHeight, HudArt::DrawBarFill),
                              d.progressWidth, d.progressHeight, HUD_ORDER + 1);
    CProgress& progress = fill.AddComponent<CProgress>();
    progress.rectransform = &fillSprite;
    progress.targetsPercent = d.targetsPercent;
    for (size_t i = 0; i < d.targetsPercent.size(); ++i) {
        float x = -d.progressWidth / 2 + d.progressWidth * d.targetsPercent[i];
        GameObject& mark = Child(sc, "StarMark", &bar, {x, 0, -0.02f});
        Sprite(mark, Art("hud_star_off", d.starSize, d.starSize, [](cairo_t* cr, double w, double h) { HudArt::DrawStar(cr, w, h, false); }),
               d.starSize, d.starSize, HUD_ORDER + 2);
        GameObject& lit = Child(sc, "Star", &mark, {0, 0, -0.01f});
        Sprite(lit, Art("hud_star_on", d.starSize, d.starSize, [](cairo_t* cr, double w, double h) { HudArt::DrawStar(cr, w, h, true); }),
               d.starSize * 1.1f, d.starSize * 1.1f, HUD_ORDER + 3);
        lit.SetActive(false);
        progress.stars.emplace_back(&lit);
    }
    number.progress = &progress;
    flow.progress = &progress;

    GameObject& pause = Child(sc, "Pause", nullptr, d.pausePosition);
    Sprite(pause, Art("hud_pause", d.pauseSize, d.pauseSize, HudArt::DrawPauseButton), d.pauseSize, d.pauseSize);
    auto& button = pause.AddComponent<HudButton>();
    button.halfSize = {d.pauseSize / 2, d.pauseSize / 2};
    button.onClick = [] {
        if (MainController::instance && MainController::instance->status == MainController::Status::Playing &&
            !IsDialogShowing())
            ShowFlowDialog(FlowDialog::Pause);
    };
}

void BuildFooter(Scene& sc, const PlaySceneData& d, float halfW, float halfH) {
    GameObject& footer = Child(sc, "Footer", nullptr, {0, -halfH + d.footerHeight / 2, -2});
    Sprite(footer, Art("hud_footer", 2 * halfW, d.footerHeight, HudArt::DrawFooterPanel), 2 * halfW, d.footerHeight, HUD_ORDER - 2);
    TextStyle countStyle{"count", {1, 1, 1, 1}, {0.92f, 0.92f, 1, 1}, {0.35f, 0.02f, 0.05f, 1}};
    for (int id = 0; id < 5; ++id) {
        float x = (static_cast<float>(id) - 2) * d.boosterSpacing;
        GameObject& b = Child(sc, "Booster", nullptr, {x, d.boosterY, -3});
        Sprite(b, Art("hud_booster_" + std::to_string(id), d.boosterSize, d.boosterSize,
                      [id](cairo_t* cr, double w, double h) { HudArt::DrawBoosterButton(cr, w, h, id); }),
               d.boosterSize, d.boosterSize);
        auto& fb = b.AddComponent<FooterBooster>();
        fb.boosterID = id;
        auto& button = b.AddComponent<HudButton>();
        button.halfSize = {d.boosterSize / 2, d.boosterSize / 2};
        engine::Ref<FooterBooster> ref(&fb);
        button.onClick = [ref] { if (ref) ref->OnClick(); };

        float badge = d.boosterSize * 0.42f;
        GameObject& count = Child(sc, "Count", &b, {d.boosterSize * 0.36f, -d.boosterSize * 0.32f, -0.02f});
        Sprite(count, Art("hud_badge", badge, badge, HudArt::DrawCountBadge), badge, badge, HUD_ORDER + 1);
        GameObject& label = Child(sc, "Label", &count, {0, 0, -0.01f});
        Lettering(label, badge * 0.7f, countStyle);
        auto& bn = count.AddComponent<BoosterNumber>();
        bn.boosterID = id;
        fb.boosterNumber = &bn;
    }
}

void BuildCompliment(Scene& sc, MainController& flow, const PlaySceneData& d) {
    GameObject& o = Child(sc, "Compliment", nullptr, d.complimentPosition);
    auto& r = Sprite(o, nullptr, d.complimentWidth, d.complimentHeight, HUD_ORDER + 10);
    r.color.a = 0;
    auto& c = o.AddComponent<Compliment>();
    c.sRenderer = &r;
    static const char* const words[] = {"", "", "Good job", "Great", "Well done", "Excellent", "Awesome"};
    c.sprites.assign(7, nullptr);
    for (int t = 2; t < 7; ++t) {
        std::string w = words[t];
        c.sprites[t] = Art("compliment_" + std::to_string(t), d.complimentWidth, d.complimentHeight,
                           [w, t](cairo_t* cr, double ww, double hh) { HudArt::DrawComplimentWord(cr, ww, hh, w, t); });
    }
    auto& anim = o.AddComponent<engine::Animator>();
    engine::Ref<engine::SpriteRenderer> rr(&r);
    engine::Ref<GameObject> obj(&o);
    anim.AddState("Idle", 0, [rr](float) { if (rr) rr->color.a = 0; });
    anim.AddState("Show", d.complimentShowTime, [rr, obj](float t) {
        if (!rr || !obj) return;
        // Pops in with an overshoot, holds, then fades while drifting up a little.
        float pop = t < 0.15f ? 0.3f + 0.9f * (t / 0.15f) : t < 0.25f ? 1.2f - 0.2f * ((t - 0.15f) / 0.1f) : 1.0f;
        rr->color.a = t < 0.75f ? 1.0f : 1.0f - (t - 0.75f) / 0.25f;
        obj->transform().SetLocalScale({pop, pop, 1});
    });
    anim.AddTransition(engine::Animator::OnTrigger("Idle", "show", "Show"));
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
    static const Line lines[] = {
        {Guide::Type::SwitchBalls, "Tap the cannon to swap balls"},
        {Guide::Type::TipSkipBall, "Shoot into gaps to skip a ball"},
        {Guide::Type::TipSwitchBalls, "Tap the cannon to swap balls"},
        {Guide::Type::bossbien, "Match three to clear the chain"},
        {Guide::Type::bomtime, "Blow the timed bomb up in time"},
    };
    for (const Line& l : lines) {
        GameObject& holder = sc.CreateObject("Guide", &g.transform());
        auto& guide = holder.AddComponent<Guide>();
        guide.type = l.type;
        guide.autoHideAfterTime = d.guideAutoHide;
        GameObject& content = Child(sc, "Content", &holder, d.guidePosition);
        std::string text = l.text;
        Sprite(content, Art(std::string("guide_") + Guide::TypeName(l.type), d.guideWidth, d.guideHeight,
                            [text](cairo_t* cr, double w, double h) { HudArt::DrawGuideCard(cr, w, h, text); }),
               d.guideWidth, d.guideHeight, HUD_ORDER + 8);
        content.SetActive(false);
        guide.content = &content;
    }
}

void RegisterEffects(Scene& /*sc*/, PlayUtils& u, MainController& flow, const PlaySceneData& d) {
    float rise = d.bonusTextRise, height = d.bonusTextHeight;
    u.bonusText = engine::Template{"BonusText", [rise, height](Scene& s) -> GameObject& {
                                       GameObject& o = s.CreateObject("BonusText");
                                       GameObject& text = s.CreateObject("Text", &o.transform());
                                       text.transform().SetLocalPosition({0, 0, -1.5f});
                                       Lettering(text, height, {"bonus", {1, 1, 0.85f, 1}, {1, 0.7f, 0.15f, 1}, {0.4f, 0.1f, 0.0f, 1}},
                                                 HUD_ORDER + 6);
                                       o.AddComponent<BonusText>();
                                       o.AddComponent<FloatUp>().rise = rise;
                                       return o;
                                   }};

    float sparkle = d.sparkleSize;
    auto sparkleArt = Art("fx_sparkle", sparkle, sparkle, HudArt::DrawSparkle);
    auto& flight = flow.gameObject().AddComponent<SpawnAndMoveObjects>();
    flight.quality = d.flightQuality;
    flight.gapTime = d.flightGap;
    flight.tweenArgs.speed = d.flightSpeed;
    flight.templ = engine::Template{"ScoreSparkle", [sparkleArt, sparkle](Scene& s) -> GameObject& {
                                        GameObject& o = s.CreateObject("ScoreSparkle");
                                        Sprite(o, sparkleArt, sparkle, sparkle, HUD_ORDER + 7);
                                        o.AddComponent<Sparkle>();
                                        return o;
                                    }};

    float size = d.itemSize, life = d.itemLife;
    u.items.clear();
    for (int k = 0; k < 6; ++k) {
        auto art = Art("item_" + std::to_string(k), size, size, [k](cairo_t* cr, double w, double h) { HudArt::DrawItem(cr, w, h, k); });
        u.items.push_back(engine::Template{"Item" + std::to_string(k), [art, size, life](Scene& s) -> GameObject& {
                                               GameObject& o = s.CreateObject("Item");
                                               o.SetTag("Item");
                                               Sprite(o, art, size, size, 30);
                                               s.Destroy(o, life);
                                               return o;
                                           }});
    }
}

}  // namespace

void BuildPlayHud(Scene& sc, PlayUtils& utils, MainController& flow, const PlaySceneData& d) {
    float halfW = VisibleHalfWidth(), halfH = VisibleHalfHeight();
    BuildHeader(sc, flow, d, halfW, halfH);
    BuildFooter(sc, d, halfW, halfH);
    BuildCompliment(sc, flow, d);
    BuildGuides(sc, d);
    RegisterEffects(sc, utils, flow, d);
    utils.scoreMoveTarget = &Child(sc, "ScoreMoveTarget", nullptr, d.scoreMoveTarget);
    utils.coinMoveTarget = &Child(sc, "CoinMoveTarget", nullptr, d.coinMoveTarget);
    utils.levelCannon = d.levelCannon;
}
