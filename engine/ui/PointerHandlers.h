#pragma once
// Interfaces a Component implements to hear the pointer on its object's UI area. The event
// system hits the top-most raycast-target Graphic under the pointer, then hands each event to
// the nearest object, from the one hit up through its parents, whose component implements it.
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position;       // screen pixels, origin top-left
    Vector2 pressPosition;  // where the pointer went down
    Vector2 delta;          // movement since the last frame, screen pixels
    Vector3 worldPosition;  // `position` through the hit canvas's camera, z = 0
    GameObject* hit = nullptr;  // the object whose Graphic was hit this frame (may be null)
    bool dragging = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    /// Sent to the handler that took the press, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    /// Press and release on the same handler.
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    /// Every frame the pointer moves while held after a press on this handler's area.
    virtual void OnDrag(const PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
