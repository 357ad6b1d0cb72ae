#pragma once
// Pointer events: hit testing and routing of the primary pointer (mouse
// button 0) to handler components.
//
// - The hit is the topmost enabled graphic with raycastTarget under the
//   point, on an active object: root canvases by sorting order, then later
//   in the hierarchy on top; inside one, children over their parent and a
//   later sibling over an earlier one. A scroll view's viewport clips what it
//   holds.
// - An event goes to the first object up from the hit that handles it, and
//   to all of that object's enabled handler components.
// - Down picks the pressed object (the down handler, else the click handler);
//   up goes to it; a click needs the release over the same click handler.
// - A drag starts when the pointer has moved 10 pixels from the press and
//   goes to the nearest drag handler; when that is not the pressed object,
//   the pressed object gets its up at once and the click is off.
// - On release: up, click, end-drag.
// The event system runs in the input phase of each frame over the pointer
// samples of that frame (engine/Input).
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/ICamera.h"

namespace engine {

struct BaseEventData {
    virtual ~BaseEventData() = default;
};

struct PointerEventData : BaseEventData {
    Vector2 position;        // screen pixels now
    Vector2 pressPosition;   // where it went down
    Vector2 delta;           // movement since the last sample
    const ICamera* pressEventCamera = nullptr;  // the pressed canvas's camera
    int button = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    Handle<GameObject> pointerPress;  // the object that gets up and click
    Handle<GameObject> pointerDrag;   // the object that gets the drag
};

struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

class Canvas;

class EventSystem {
public:
    static constexpr float kPixelDragThreshold = 10;

    // Registers the per-frame step (once per process).
    static void Install();
    // The input-phase step: lays root canvases out for the screen and routes
    // this frame's pointer samples.
    static void Step();
    // Forgets the pointer, the selection and any press in progress.
    static void Reset();

    // Hit test at a screen point: the hit object, or nothing.
    static GameObject* Raycast(Vector2 screenPoint, Canvas** canvasOut = nullptr);

    // The pointer routed as if it went down, moved and went up at a point;
    // the press and release forms take the object the pointer is over
    // (nothing for none), so callers can aim at an object without a hit test.
    static void PointerDown(Vector2 screenPoint);
    static void PointerMove(Vector2 screenPoint);
    static void PointerUp(Vector2 screenPoint);
    static void PressOn(GameObject* over, Vector2 screenPoint);
    static void ReleaseOver(GameObject* over, Vector2 screenPoint);
    static bool IsPressed();
    static GameObject* pressedObject();

    // Selection (focus of input fields and the like).
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* g);

    // The first object from g upwards with an enabled component of interface T.
    template <class T>
    static GameObject* GetEventHandler(GameObject* g) {
        for (; g; g = g->parent())
            if (CanHandle<T>(g)) return g;
        return nullptr;
    }
    template <class T>
    static bool CanHandle(GameObject* g) {
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return true;
        return false;
    }
};

}  // namespace engine
