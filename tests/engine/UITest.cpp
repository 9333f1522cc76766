/*
 * Builds small interfaces in a HeadlessWorld and checks where they are laid out, what the pointer
 * hits and what the controls do about it. Pointer input follows one path: a call on Input in
 * screen coordinates, Input::BeginFrame, then a world step in which handlers, buttons and toggles
 * react. ScreenOf converts centre-based interface positions to screen ones, Feed runs that path
 * for a single event, and Log writes down the events in the order they arrive. Layout tests need
 * no input and read rectangles and world positions directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {

// With no camera and a 720 × 1280 screen one screen pixel is one interface pixel, and the
// canvas centre (world origin) is screen (360, 640).
Vector2 ScreenOf(float uiX, float uiY) { return {360 + uiX, 640 - uiY}; }

// The anchors stay at their defaults, so pos is the offset from the parent's centre with y
// upwards. The scene owns the object, and the returned reference is good only while the object
// lives.
GameObject& MakeImage(Scene& s, Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject& o = s.CreateObject(name, parent);
    auto& img = o.AddComponent<Image>();
    img.rectTransform().SetSizeDelta(size);
    img.rectTransform().SetAnchoredPosition(pos);
    return o;
}

// Records each pointer event as id plus a suffix, so one vector comparison checks both which
// events came and their order. The handlers use out unchecked, so it must be set before the first
// event arrives.
struct Log : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler,
             IDragHandler, IEndDragHandler {
    std::vector<std::string>* out = nullptr;
    std::string id;
    void OnPointerDown(const PointerEventData&) override { out->push_back(id + ".down"); }
    void OnPointerUp(const PointerEventData&) override { out->push_back(id + ".up"); }
    void OnPointerClick(const PointerEventData&) override { out->push_back(id + ".click"); }
    void OnBeginDrag(const PointerEventData&) override { out->push_back(id + ".begin"); }
    // Only the horizontal movement since the last drag event is kept, cut to a whole number: a
    // move from 0 to 30 is logged as drag30.
    void OnDrag(const PointerEventData& e) override {
        out->push_back(id + ".drag" + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { out->push_back(id + ".end"); }
};

// Gives one event an input frame and a world step of its own. BeginFrame must follow the event and
// precede the step, or the step would not meet the event in its own frame. Tests that need several
// events in one frame make these calls themselves.
void Feed(HeadlessWorld& w, void (*fn)(Vector2), Vector2 p) {
    fn(p);
    Input::BeginFrame();
    w.Step();
}

}  // namespace

TEST(UILayout, AnchorsPivotAndSizePlaceTheTransform) {
    // The anchors are fractions of the parent, pos is the pivot's offset from them, and sizeDelta
    // is added to the span between them. In the stretched case the width is 400 - 20 = 380 and the
    // height 200 - 10 = 190.
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        // Its origin is measured from the pivot, so it is minus pivot times size: pivot (1, 1)
        // with size 50 × 30 gives (-50, -30).
        Rect rect;          // expected local rect
        // A hundred interface pixels make one world unit. Anchored to the parent's top right
        // corner (200, 100) with offset (-5, -5), the pivot is at (195, 95), which is (1.95,
        // 0.95).
        Vector2 worldPos;   // expected world x, y of the pivot
    };
    // Parent: 400 × 200 centred on the canvas.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 30}, {-25, -15, 50, 30}, {0.10f, 0.20f}},
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 30}, {0, 0, 50, 30}, {-2.0f, -1.0f}},
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {-50, -30, 50, 30}, {1.95f, 0.95f}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {-200, -40, 400, 40}, {0, 0.90f}},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so no layout carries over to the next.
        HeadlessWorld w;
        auto& canvas = w.scene.CreateObject("canvas").AddComponent<Canvas>();
        GameObject& parent = MakeImage(w.scene, &canvas.transform(), "parent", {0, 0}, {400, 200});
        GameObject& child = w.scene.CreateObject("child", &parent.transform());
        auto& r = RectTransform::Of(child);
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.pos);
        const Rect got = r.rect();
        EXPECT_NEAR(got.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(got.y, c.rect.y, 1e-3f);
        EXPECT_NEAR(got.width, c.rect.width, 1e-3f);
        EXPECT_NEAR(got.height, c.rect.height, 1e-3f);
        EXPECT_NEAR(child.transform().position().x, c.worldPos.x, 1e-4f);
        EXPECT_NEAR(child.transform().position().y, c.worldPos.y, 1e-4f);
        // Reading the offset back must return what was set, whatever the anchors and pivot.
        EXPECT_NEAR(r.anchoredPosition().x, c.pos.x, 1e-3f);
        EXPECT_NEAR(r.anchoredPosition().y, c.pos.y, 1e-3f);
    }
}

TEST(UILayout, ResizingAParentKeepsChildrenAnchoredAndMovingTheTransformMovesTheAnchor) {
    HeadlessWorld w;
    auto& canvas = w.scene.CreateObject("canvas").AddComponent<Canvas>();
    EXPECT_EQ(RectTransform::Of(canvas.gameObject()).rect().size(), Vector2(720, 1280));
    auto& root = RectTransform::Of(canvas.gameObject());
    // A bar stretched along the top edge, and a badge in its right end.
    GameObject& bar = w.scene.CreateObject("bar", &canvas.transform());
    auto& br = RectTransform::Of(bar);
    // Both anchors lie on the parent's top edge, so the width follows the parent while the height
    // comes from sizeDelta alone.
    br.SetAnchors({0, 1}, {1, 1});
    br.SetPivot({0.5f, 1});
    br.SetSizeDelta({0, 100});
    br.SetAnchoredPosition({0, 0});
    GameObject& badge = w.scene.CreateObject("badge", &bar.transform());
    auto& gr = RectTransform::Of(badge);
    gr.SetAnchors({1, 0.5f}, {1, 0.5f});
    gr.SetAnchoredPosition({-40, 0});

    root.SetSize(800, 1600);  // a taller screen: the canvas fitter resizes the root
    EXPECT_FLOAT_EQ(br.width(), 800);
    // The root's top edge is now at 1600 / 2 = 800 pixels, or 8 units. The bar hangs from it by
    // its top pivot and spans 700 to 800, which puts the badge's centre at 750. Across, the badge
    // sits at 400 - 40 = 360.
    EXPECT_NEAR(bar.transform().position().y, 8.0f, 1e-4f);
    EXPECT_NEAR(badge.transform().position().x, 3.6f, 1e-4f);
    EXPECT_NEAR(badge.transform().position().y, 7.5f, 1e-4f);
    EXPECT_NEAR(gr.anchoredPosition().x, -40, 1e-3f);

    // Half a world unit is 50 interface pixels. The anchored offset must follow a move made
    // directly on the transform, not just one made through RectTransform.
    badge.transform().SetLocalPosition(badge.transform().localPosition() + Vector3(0, 0.5f, 0));
    EXPECT_NEAR(gr.anchoredPosition().y, 50, 1e-3f);
}

TEST(UIRouting, ThePointerGoesToTheTopMostTarget) {
    HeadlessWorld w;
    auto& low = w.scene.CreateObject("low").AddComponent<Canvas>();
    low.sortingOrder = 5;  // created first, but drawn above `high` by its order
    auto& high = w.scene.CreateObject("high").AddComponent<Canvas>();
    high.sortingOrder = 0;
    GameObject& back = MakeImage(w.scene, &high.transform(), "back", {0, 0}, {720, 1280});
    GameObject& a = MakeImage(w.scene, &high.transform(), "a", {-100, 0}, {300, 300});
    GameObject& b = MakeImage(w.scene, &high.transform(), "b", {100, 0}, {300, 300});  // later sibling
    GameObject& bChild = MakeImage(w.scene, &b.transform(), "bChild", {0, 100}, {50, 50});
    GameObject& top = MakeImage(w.scene, &low.transform(), "top", {0, -400}, {100, 100});
    // The label covers all of a, so the probe at (-200, 0) finds a only if the text lets the
    // pointer through.
    GameObject& label = w.scene.CreateObject("label", &a.transform());
    label.AddComponent<Text>().rectTransform().SetSizeDelta({300, 300});  // not a raycast target

    struct Probe {
        Vector2 ui;
        GameObject* expect;
    };
    // Across, a spans -250 to 50 and b spans -50 to 250, so both cover (0, 0) and the later
    // sibling wins. A child beats its parent: bChild is centred at (100, 100), inside b.
    const Probe probes[] = {
        {{-200, 0}, &a}, {{0, 0}, &b}, {{200, 0}, &b}, {{100, 100}, &bChild},
        {{0, -400}, &top}, {{300, 500}, &back},
    };
    for (const Probe& p : probes) EXPECT_EQ(EventSystem::Raycast(ScreenOf(p.ui.x, p.ui.y)), p.expect) << p.expect->name();

    // A group that does not block raycasts, and a Graphic that is no target, let the pointer through.
    b.AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(EventSystem::Raycast(ScreenOf(0, 0)), &a);
    // Neither a nor its label is a target now, so the hit falls through to the full-screen image
    // behind them.
    a.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(EventSystem::Raycast(ScreenOf(0, 0)), &back);
    back.SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(ScreenOf(0, 0)), nullptr);

    // The answer is read after BeginFrame has taken in the move. The image top still stands at (0,
    // -400), while everything under (0, 0) has been ruled out above.
    Input::PointerMove(ScreenOf(0, -400));
    Input::BeginFrame();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Input::PointerMove(ScreenOf(0, 0));
    Input::BeginFrame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST(UIRouting, HandlersOnAnAreaHearDownDragUpAndClickThroughParents) {
    HeadlessWorld w;
    auto& canvas = w.scene.CreateObject("canvas").AddComponent<Canvas>();
    GameObject& area = MakeImage(w.scene, &canvas.transform(), "area", {0, 0}, {720, 1280});
    // A fully transparent image still catches the pointer, so an invisible area can serve as a
    // touch surface.
    area.GetComponent<Image>()->color = Color::clear();
    std::vector<std::string> log;
    auto& handler = area.AddComponent<Log>();
    handler.out = &log;
    handler.id = "area";
    // The hit lands on a child without handlers; events bubble up to the area.
    MakeImage(w.scene, &area.transform(), "decor", {0, 0}, {100, 100});

    // The first move passes the drag threshold, so begin and the first drag come together. The
    // second drag reports only the further 20 pixels, and up comes before end.
    Feed(w, Input::PointerDown, ScreenOf(0, 0));
    Feed(w, Input::PointerMove, ScreenOf(30, 0));
    Feed(w, Input::PointerMove, ScreenOf(50, 0));
    Feed(w, Input::PointerUp, ScreenOf(50, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"area.down", "area.begin", "area.drag30", "area.drag20", "area.up",
                                             "area.end"}))
        << "a drag is no click";

    // A press lands where the pointer jumped to: no drag from the old spot, and a tap. A move
    // below the threshold keeps it a tap; past it the drag counts the whole way.
    log.clear();
    Feed(w, Input::PointerMove, ScreenOf(-300, 500));
    // The move and the press share one input frame, so the jump from the old spot must not count
    // as dragging.
    Input::PointerMove(ScreenOf(0, 0));
    Input::PointerDown(ScreenOf(0, 0));
    Input::BeginFrame();
    w.Step();
    Feed(w, Input::PointerMove, ScreenOf(4, 0));
    Feed(w, Input::PointerUp, ScreenOf(4, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"area.down", "area.up", "area.click"}));
    log.clear();
    Feed(w, Input::PointerDown, ScreenOf(0, 0));
    Feed(w, Input::PointerMove, ScreenOf(4, 0));
    Feed(w, Input::PointerMove, ScreenOf(40, 0));
    Feed(w, Input::PointerUp, ScreenOf(40, 0));
    // The 4-pixel move is not lost: the first drag reports 40, measured from the press, rather
    // than 36.
    EXPECT_EQ(log, (std::vector<std::string>{"area.down", "area.begin", "area.drag40", "area.up", "area.end"}));

    // Released off every target: the presser hears up, nobody hears a click.
    log.clear();
    // At half scale the area reaches only 180 pixels sideways and 320 up or down from the centre,
    // so the release at (300, 600) misses it.
    area.transform().SetLocalScale({0.5f, 0.5f, 1});
    Feed(w, Input::PointerDown, ScreenOf(0, 0));
    Feed(w, Input::PointerUp, ScreenOf(300, 600));
    EXPECT_EQ(log, (std::vector<std::string>{"area.down", "area.up"}));

    // Press and release fed within one frame still make a click, and only one however many
    // frames are stepped before the next input frame.
    log.clear();
    Input::PointerDown(ScreenOf(0, 0));
    Input::PointerUp(ScreenOf(0, 0));
    Input::BeginFrame();
    // Five steps without a new BeginFrame would repeat the click if a step handled the same input
    // again.
    w.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"area.down", "area.up", "area.click"}));
}

TEST(UIButton, ClicksOnlyWhenPressedAndReleasedOverItWhileInteractable) {
    HeadlessWorld w;
    auto& canvas = w.scene.CreateObject("canvas").AddComponent<Canvas>();
    GameObject& obj = MakeImage(w.scene, &canvas.transform(), "button", {0, 0}, {200, 80});
    auto& button = obj.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });

    w.Click(ScreenOf(0, 0));
    EXPECT_EQ(clicks, 1);

    // Pressed look while held over it, released look after.
    Feed(w, Input::PointerDown, ScreenOf(10, 10));
    // The extra steps give a gradual change time to finish before the scale is compared with its
    // end value.
    w.Step(10);
    EXPECT_TRUE(button.isPressed());
    EXPECT_FLOAT_EQ(RectTransform::Of(obj).drawScale, button.pressedScale);
    EXPECT_LT(RectTransform::Of(obj).drawTint.r, 1);
    // Sliding off drops the pressed look; releasing there is no click.
    Feed(w, Input::PointerMove, ScreenOf(300, 0));
    // The button reaches 100 pixels to each side, so x = 300 is well outside it, and the pressed
    // state ends while the pointer is still down.
    EXPECT_FALSE(button.isPressed());
    Feed(w, Input::PointerUp, ScreenOf(300, 0));
    w.Step(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(RectTransform::Of(obj).drawScale, 1);
    EXPECT_FLOAT_EQ(RectTransform::Of(obj).drawTint.r, 1);

    button.interactable = false;
    w.Click(ScreenOf(0, 0));
    EXPECT_EQ(clicks, 1);
    // Switched back on, so that only the CanvasGroup can stop the next click.
    button.interactable = true;
    obj.AddComponent<CanvasGroup>().interactable = false;
    w.Click(ScreenOf(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST(UIButton, AListenerMayDestroyTheButton) {
    HeadlessWorld w;
    auto& canvas = w.scene.CreateObject("canvas").AddComponent<Canvas>();
    GameObject& obj = MakeImage(w.scene, &canvas.transform(), "button", {0, 0}, {200, 80});
    // Tells whether the object still exists without touching obj, whose reference must not be used
    // once the object is gone.
    Ref<GameObject> ref(obj);
    // The destruction is requested while onClick is still being raised, so the button has to get
    // through the rest of its own click handling.
    obj.AddComponent<Button>().onClick.Subscribe([&] { Destroy(obj); });
    w.Click(ScreenOf(0, 0));
    EXPECT_FALSE(ref);
    w.Click(ScreenOf(0, 0));  // nothing left to hear it
}

TEST(UIToggle, ClickFlipsAndShowsTheCheckMark) {
    HeadlessWorld w;
    auto& canvas = w.scene.CreateObject("canvas").AddComponent<Canvas>();
    GameObject& obj = MakeImage(w.scene, &canvas.transform(), "toggle", {0, 0}, {80, 80});
    GameObject& mark = MakeImage(w.scene, &obj.transform(), "mark", {0, 0}, {60, 60});
    // The mark covers the middle of the toggle, right where the clicks land. With it out of the
    // raycast, they hit the toggle's own image.
    mark.GetComponent<Image>()->raycastTarget = false;
    auto& toggle = obj.AddComponent<Toggle>();
    toggle.graphic = mark.GetComponent<Image>();
    std::vector<bool> seen;
    toggle.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    // One step before the first check lets the toggle bring the mark in line with its starting
    // value, which is on.
    w.Step();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.GetComponent<Image>()->enabled);

    w.Click(ScreenOf(0, 0));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.GetComponent<Image>()->enabled);
    w.Click(ScreenOf(0, 0));
    EXPECT_TRUE(toggle.isOn());
    // Changes the value and hides the mark but adds nothing to seen. The toggle is then already
    // off, so seen holds only the two clicks.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);  // no change, no notification
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(mark.GetComponent<Image>()->enabled);
}

TEST(UIText, PreferredSizeMeasuresLinesAndWraps) {
    HeadlessWorld w;
    // Estimated widths make the numbers below independent of installed fonts: each character
    // counts as 0.56 of the font size, here 11.2 pixels.
    Fonts::ForceEstimate(true);
    auto& canvas = w.scene.CreateObject("canvas").AddComponent<Canvas>();
    GameObject& obj = w.scene.CreateObject("text", &canvas.transform());
    auto& text = obj.AddComponent<Text>();
    text.fontSize = 20;
    text.text = "aaaa bbbb\ncc";
    const float charW = 20 * 0.56f;
    // The widest line decides: "aaaa bbbb" has nine characters with its space, so 100.8 pixels.
    EXPECT_NEAR(text.preferredWidth(), 9 * charW, 1e-3f);
    // The spare pixel keeps rounding from wrapping a line that just fits, so only the written line
    // break splits the text.
    text.rectTransform().SetSizeDelta({9 * charW + 1, 50});
    EXPECT_EQ(text.BreakLines(text.rectTransform().width()).size(), 2u);
    // At 67.2 pixels the nine characters no longer fit, so the first line breaks at its space,
    // which is dropped. The preferred height then counts three lines.
    text.rectTransform().SetSizeDelta({6 * charW, 50});
    EXPECT_EQ(text.BreakLines(text.rectTransform().width()),
              (std::vector<std::string>{"aaaa", "bbbb", "cc"}));
    EXPECT_NEAR(text.preferredHeight(), 3 * text.lineHeight(), 1e-3f);
    // The switch is shared by the whole program, so it is put back for later tests. The checks
    // above are EXPECTs, which carry on after a failure, so this line is still reached.
    Fonts::ForceEstimate(false);
    if (Fonts::Available()) {
        EXPECT_GT(text.preferredWidth(), 0);
        // Real glyphs differ in width, which an estimate per character cannot show: both strings
        // have four letters.
        EXPECT_GT(Fonts::MeasureLine("WWWW", 20, true).x, Fonts::MeasureLine("iiii", 20, true).x);
    }
}
