/*
 * Shows queued messages one at a time on a panel near the bottom of the canvas. ShowMessage queues
 * and Show displays the oldest; timers then lead to Hide and to CompleteHiding, which starts the
 * next, so isShowing holds from Show until the hiding wait is over. The animator's "show" flag
 * only fades and slides the panel. Create builds the objects, the states and the transitions
 * between them.
 */
#include "services/Toast.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Timer.h"

void Toast::Awake() { instance = engine::Ref<Toast>(this); }

engine::Animator* Toast::animator() const { return gameObject().GetComponent<engine::Animator>(); }

void Toast::ShowMessage(const std::string& msg, float time) {
    queue.push_back({msg, time});
    ShowOldestToast();
}

void Toast::ShowOldestToast() {
    // A message that arrives while another is up stays queued; CompleteHiding calls here again to
    // pick it up.
    if (queue.empty() || isShowing) return;
    // Copied, not referenced, because pop_front destroys the element.
    AToast next = queue.front();
    queue.pop_front();
    Show(next);
}

void Toast::Show(const AToast& aToast) {
    SetMessage(aToast.msg);
    // The children are switched, not this object: the timers and the animator live on it and need
    // it active.
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(true);
    if (auto* a = animator()) a->SetBool("show", true);
    Timer::Schedule(*this, aToast.time, [this] { Hide(); });
    isShowing = true;
}

void Toast::SetMessage(const std::string& msg) {
    engine::RectTransform* message = messageTransform.get();
    if (!message) return;
    auto* text = message->gameObject().GetComponent<engine::Text>();
    if (!text) return;
    text->text = msg;
    // The background follows the text, so a message 300 wide gets a panel of 330; the height
    // stays.
    if (engine::RectTransform* bg = backgroundTransform.get())
        bg->SetSize({text->preferredWidth() + 30, bg->height()});
}

void Toast::Hide() {
    if (auto* a = animator()) a->SetBool("show", false);
    // The children stay active for HIDE_TIME so that the fade-out can be seen.
    Timer::Schedule(*this, HIDE_TIME, [this] { CompleteHiding(); });
}

void Toast::CompleteHiding() {
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
    // Must be cleared before the next call, which returns at once while a toast counts as showing.
    isShowing = false;
    ShowOldestToast();
}

std::string Toast::currentMessage() const {
    engine::RectTransform* message = messageTransform.get();
    auto* text = message ? message->gameObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

namespace {

constexpr float kPanelHeight = 72;
constexpr float kBottomMargin = 200;
constexpr float kSlide = 40;       // pixels the panel rises while it fades in
constexpr float kFadeTime = 0.25f;

void RoundedPanel(cairo_t* cr, double w, double h) {
    // A radius of half the height makes both ends full half circles. The four arcs run clockwise
    // from the top right, and cairo joins them with straight edges.
    const double r = h / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - r, r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, w - r, h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, r, h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, r, r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.08, 0.08, 0.12, 0.85);
    cairo_fill(cr);
}

}  // namespace

Toast& Toast::Create(engine::Scene& scene, engine::Transform* canvas) {
    engine::GameObject& root = scene.CreateObject("Toast", canvas);
    auto& rootRect = engine::RectTransform::Of(root);
    rootRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rootRect.SetSize(600, kPanelHeight);
    rootRect.SetAnchoredPosition({0, kBottomMargin});
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // The toast only displays, so it must not catch presses meant for what lies beneath it.
    group.blocksRaycasts = false;

    engine::GameObject& bgObj = scene.CreateObject("Background", &root.transform());
    auto& bgRect = engine::RectTransform::Of(bgObj);
    bgRect.SetSize(200, kPanelHeight);
    auto& bg = bgObj.AddComponent<engine::Image>();
    auto panel = std::make_shared<engine::Sprite>();
    panel->key = "toast_panel";
    panel->designWidth = kPanelHeight * 2;
    panel->designHeight = kPanelHeight;
    // The border equals the corner radius, 36 for a height of 72, so slicing stretches just the
    // middle and the round ends keep their shape at any message width.
    panel->borderPx = kPanelHeight / 2;
    panel->recipe = RoundedPanel;
    bg.sprite = panel;
    bg.type = engine::Image::Type::Sliced;
    bg.raycastTarget = false;

    engine::GameObject& msgObj = scene.CreateObject("Message", &root.transform());
    auto& msgRect = engine::RectTransform::Of(msgObj);
    msgRect.SetSize(560, kPanelHeight);
    auto& text = msgObj.AddComponent<engine::Text>();
    text.fontSize = 30;
    text.wrap = false;
    text.color = engine::Color::white();

    auto& toast = root.AddComponent<Toast>();
    toast.backgroundTransform = engine::Ref<engine::RectTransform>(bgRect);
    toast.messageTransform = engine::Ref<engine::RectTransform>(msgRect);

    // Fade and slide: 0 is hidden below its place, 1 is fully shown in place.
    engine::Ref<engine::CanvasGroup> groupRef(group);
    engine::Ref<engine::RectTransform> rootRef(rootRect);
    // The y position runs from 160 at 0 through 180 at 0.5 to 200 at 1. The lambda holds Refs and
    // tests them on each call, as it is stored in the animator's states.
    auto pose = [groupRef, rootRef](float shown) {
        if (auto* g = groupRef.get()) g->alpha = shown;
        if (auto* r = rootRef.get()) r->SetAnchoredPosition({0, kBottomMargin - kSlide * (1 - shown)});
    };
    auto& anim = root.AddComponent<engine::Animator>();
    anim.AddState("Hidden", 0, [pose](float) { pose(0); });
    anim.AddState("Showing", kFadeTime, pose);
    anim.AddState("Shown", 0, [pose](float) { pose(1); });
    // Plays the same pose backwards: a quarter of the way in, t is 0.25 and the panel is still
    // 0.75 shown.
    anim.AddState("Hiding", kFadeTime, [pose](float t) { pose(1 - t); });
    anim.AddTransition(engine::Animator::OnBool("Hidden", "show", true, "Showing"));
    anim.AddTransition(engine::Animator::AfterExit("Showing", "Shown"));
    // Clearing the flag during the rise goes straight to Hiding, without waiting for Shown.
    anim.AddTransition(engine::Animator::OnBool("Showing", "show", false, "Hiding"));
    anim.AddTransition(engine::Animator::OnBool("Shown", "show", false, "Hiding"));
    anim.AddTransition(engine::Animator::AfterExit("Hiding", "Hidden"));
    // Setting the flag again before the fade-out ends restarts Showing, so a following toast need
    // not pass through Hidden.
    anim.AddTransition(engine::Animator::OnBool("Hiding", "show", true, "Showing"));
    anim.Play("Hidden");

    // Starts in the state CompleteHiding leaves behind; Show activates both children. The root
    // stays active.
    bgObj.SetActive(false);
    msgObj.SetActive(false);
    return toast;
}
