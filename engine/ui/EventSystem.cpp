#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

struct RoutingState {
    Ref<Component> down;     // took OnPointerDown (or the click handler when none)
    Ref<Component> click;    // the click handler under the press
    Ref<Component> drag;     // the drag handler under the press
    Ref<Component> entered;  // the enter/exit handler the pointer is over
    bool pressActive = false;
    bool dragging = false;
    Vector2 pressPosition{};
    Vector2 lastPosition{};
    uint64_t inputFrame = 0;
};

RoutingState& State() {
    static RoutingState s;
    return s;
}

// The nearest live, enabled component from `o` up through its parents that implements I.
template <class I>
Component* FindHandler(GameObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        if (Component* c = t->gameObject().FirstComponent<I>([](Component& c, I&) { return c.isActiveAndEnabled(); }))
            return c;
    }
    return nullptr;
}

template <class I, class F>
void Send(const Ref<Component>& target, F&& f) {
    if (Component* c = target.get(); c && c->isActiveAndEnabled()) {
        if (auto* h = dynamic_cast<I*>(c)) f(*h);
    }
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> out;
    if (!Scene::hasCurrent()) return out;
    const std::vector<UIItem> items = CollectUI(Scene::current());
    Canvas* lastCanvas = nullptr;
    Vector3 w;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (it->canvas != lastCanvas) {
            lastCanvas = it->canvas;
            w = UIScreenToWorld(it->canvas->camera(), screen);
        }
        if (it->graphic->rectTransform().ContainsWorldPoint(w)) out.push_back({it->graphic, it->canvas, w});
    }
    return out;
}

GameObject* EventSystem::Raycast(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : &hits.front().graphic->gameObject();
}

bool EventSystem::IsPointerOverUI() { return Raycast(Input::pointerPosition()) != nullptr; }

GameObject* EventSystem::pressedObject() {
    Component* c = State().down.get();
    return c ? &c->gameObject() : nullptr;
}

void EventSystem::Reset() { State() = RoutingState{}; }

float EventSystem::DragThreshold() {
    return std::max(6.0f, 0.012f * static_cast<float>(std::min(Screen::width(), Screen::height())));
}

void EventSystem::Process(Scene& scene) {
    RoutingState& s = State();
    if (!enabled) return;
    // Several steps between two input frames (a test stepping many frames) see one press once.
    const bool fresh = Input::frameId() != s.inputFrame;
    s.inputFrame = Input::frameId();
    const bool pressed = fresh && Input::pointerPressed();
    const bool released = fresh && Input::pointerReleased();
    // A press starts where it lands: the frame it goes down is no drag, even when the pointer
    // jumped there from far away (a new touch does).
    const bool dragged = fresh && Input::pointerDragged() && !pressed;
    const bool moved = dragged || !(Input::pointerPosition() == s.lastPosition);
    // Nothing can change for a still pointer with no press under way.
    if (!pressed && !released && !moved && !s.pressActive) return;
    (void)scene;

    PointerEventData e;
    e.position = Input::pointerPosition();
    e.delta = e.position - s.lastPosition;
    s.lastPosition = e.position;
    auto hits = RaycastAll(e.position);
    GameObject* hit = hits.empty() ? nullptr : &hits.front().graphic->gameObject();
    e.hit = hit;
    if (!hits.empty()) {
        e.worldPosition = hits.front().worldPosition;
    } else {
        e.worldPosition = UIScreenToWorld(Camera::main(), e.position);
    }
    e.worldPosition.z = 0;
    e.pressPosition = s.pressActive ? s.pressPosition : e.position;
    e.dragging = s.dragging;

    // Enter and exit follow the handler under the pointer.
    Component* over = FindHandler<IPointerEnterHandler>(hit);
    if (over != s.entered.get()) {
        Ref<Component> old = s.entered;
        s.entered = over;
        Send<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        Send<IPointerEnterHandler>(s.entered, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }

    if (pressed) {
        s.pressActive = true;
        s.dragging = false;
        s.pressPosition = e.position;
        e.pressPosition = e.position;
        s.click = FindHandler<IPointerClickHandler>(hit);
        Component* down = FindHandler<IPointerDownHandler>(hit);
        s.down = down ? down : s.click.get();
        s.drag = FindHandler<IDragHandler>(hit);
        Send<IPointerDownHandler>(s.down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }

    if (s.pressActive && dragged && s.drag &&
        (s.dragging || (e.position - s.pressPosition).Magnitude() >= DragThreshold())) {
        if (!s.dragging) {
            s.dragging = true;
            e.dragging = true;
            e.delta = e.position - s.pressPosition;  // the way below the threshold counts too
            Send<IBeginDragHandler>(s.drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        }
        Send<IDragHandler>(s.drag, [&](IDragHandler& h) { h.OnDrag(e); });
    }

    if (released && s.pressActive) {
        Ref<Component> down = s.down, click = s.click, drag = s.drag;
        const bool wasDragging = s.dragging;
        s.pressActive = false;
        s.dragging = false;
        s.down.reset();
        s.click.reset();
        s.drag.reset();
        Send<IPointerUpHandler>(down, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // A drag is no tap: a scroll that ends over the button it began on does not press it.
        if (click && !wasDragging && FindHandler<IPointerClickHandler>(hit) == click.get())
            Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        if (wasDragging) Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
}

}  // namespace engine
