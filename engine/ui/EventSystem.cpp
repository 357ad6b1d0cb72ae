/*
 * Routes one pointer and one selection to handler components, keeping all progress in a single
 * State. Each frame Step lays out the root canvases and feeds the samples in order to the move,
 * press and release routines, which the public calls share. A press fixes which object gets the up
 * and click and which gets the drag, whatever lies under the pointer later. Handlers may change
 * the scene, so these objects are held by handle and looked up again between calls.
 */
#include "engine/ui/EventSystem.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine {

using uimath::XY;

namespace {

// The data member serves a whole gesture and is passed to handlers by reference, so what one
// writes there the next one sees.
struct State {
    bool installed = false;
    int64_t lastFrame = 0;
    PointerEventData data;
    bool pressed = false;
    Handle<Canvas> pressCanvas;
    Vector2 position;
    Handle<GameObject> selected;
    bool selecting = false;
};

State& S() {
    static State s;
    return s;
}

// The event carries a plain camera pointer, so it is read afresh before each dispatch in case the
// canvas's camera changed since the press.
void RefreshCamera() {
    Canvas* c = S().pressCanvas.Get();
    S().data.pressEventCamera = c ? c->worldCamera() : nullptr;
}

// Calls every enabled component of g that implements T.
template <class T, class F>
bool Execute(GameObject* g, F&& call) {
    if (!g) return false;
    // Targets are listed before the first call, since a handler may add, remove or disable
    // components; each is checked again at its turn.
    std::vector<Handle<Component>> targets;
    for (auto& c : g->components())
        if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
    RefreshCamera();
    bool any = false;
    for (auto& h : targets) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        T* t = dynamic_cast<T*>(c);
        any = true;
        Runtime::Guard(c->TypeName(), [&] { call(*t); });
    }
    return any;
}

template <class T, class F>
GameObject* ExecuteHierarchy(GameObject* g, F&& call) {
    GameObject* h = EventSystem::GetEventHandler<T>(g);
    if (h) Execute<T>(h, call);
    return h;
}

// ---------------------------------------------------------------- hit test

struct HitWalk {
    // Visits an object given the point in its own space and its box; the
    // object is a scroll viewport when `viewport` is set.
    GameObject* Inside(GameObject* g, Vector3 p, const RectTransform::Box& box, bool viewport, bool hasGraphic,
                       const ScrollRect* scroll) {
        // The point is relative to the pivot: a box of 200 x 100 with pivot (0.5, 0) covers x from
        // -100 to 100 and y from 0 to 100.
        Rect r{-box.pivot.x * box.size.x, -box.pivot.y * box.size.y, box.size.x, box.size.y};
        bool inside = r.Contains(XY(p));
        const GameObject* clipChild = nullptr;
        // The viewport is either this object, which then clips here, or a child, which is passed
        // on for Enter to recognise.
        if (scroll) {
            const RectTransform* vp = scroll->viewport();
            if (!vp || vp->gameObject() == g) viewport = true;
            else clipChild = vp->gameObject();
        }
        // Only a viewport cuts off what is below it. Elsewhere children may reach beyond their
        // parent's box, so they are still tried.
        if (viewport && !inside) return nullptr;
        const auto& kids = g->children();
        // Last sibling first, and children before the object itself, so the first hit found is the
        // topmost.
        for (std::size_t i = kids.size(); i-- > 0;)
            if (GameObject* hit = Enter(kids[i].get(), p, box, clipChild)) return hit;
        return hasGraphic && inside ? g : nullptr;
    }

    GameObject* Enter(GameObject* g, Vector3 parentPoint, const RectTransform::Box& parentBox,
                      const GameObject* clipChild) {
        if (!g->activeSelf() || g->IsDestroyed()) return nullptr;
        const RectTransform* rt = nullptr;
        const ScrollRect* scroll = nullptr;
        bool hasGraphic = false;
        Scan(g, rt, scroll, hasGraphic);
        RectTransform::Box box{{0, 0}, {0.5f, 0.5f}};
        if (rt) {
            rt->SyncWith(parentBox);
            box = rt->BoxIn(parentBox);
        }
        const Transform& t = g->transform();
        Vector3 p = uimath::IntoLocal(t.localPosition(), t.localRotation(), t.localScale(), parentPoint);
        return Inside(g, p, box, g == clipChild, hasGraphic, scroll);
    }

    // What a component class is to the hit test, worked out once per class:
    // a cast per component and object would cost most of the walk.
    struct Kind {
        bool rect, graphic, scroll;
    };
    static Kind KindOf(Component* c) {
        struct Slot {
            const std::type_info* type = nullptr;
            Kind kind{};
        };
        static std::array<Slot, 64> recent;  // in front of the map: no hashing on the way
        static std::unordered_map<const std::type_info*, Kind> known;
        const std::type_info* type = &typeid(*c);
        // The slot comes from the address of the type_info: 0x1230 shifted by 4 is 0x123, whose
        // low six bits give slot 35. When two classes share a slot, the type check fails and the
        // map answers.
        Slot& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
        if (slot.type == type) return slot.kind;
        auto it = known.find(type);
        if (it == known.end())
            it = known
                     .emplace(type, Kind{dynamic_cast<RectTransform*>(c) != nullptr, dynamic_cast<Graphic*>(c) != nullptr,
                                         dynamic_cast<ScrollRect*>(c) != nullptr})
                     .first;
        slot = {type, it->second};
        return it->second;
    }

    // Results are filled in but not cleared, so callers must start them at null and false. The
    // first rect and the first enabled scroll view win; one enabled raycast target among the
    // graphics is enough.
    static void Scan(GameObject* g, const RectTransform*& rt, const ScrollRect*& scroll, bool& hasGraphic) {
        for (auto& c : g->components()) {
            Component* raw = c.get();
            if (raw->IsDestroyed()) continue;
            const Kind k = KindOf(raw);
            if (k.rect) {
                if (!rt) rt = static_cast<RectTransform*>(raw);
            } else if (k.graphic) {
                auto* gr = static_cast<Graphic*>(raw);
                if (gr->enabled() && gr->raycastTarget()) hasGraphic = true;
            } else if (k.scroll && !scroll && raw->enabled()) {
                scroll = static_cast<ScrollRect*>(raw);
            }
        }
    }
};

// ---------------------------------------------------------------- routing

void ProcessMove(Vector2 pos) {
    auto& s = S();
    auto& d = s.data;
    d.delta = pos - s.position;
    s.position = pos;
    d.position = pos;
    if (!s.pressed) return;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag || d.delta == Vector2{}) return;
    // Squares are compared to spare a root: 6 across and 8 up give 36 + 64 = 100, which just
    // starts a drag.
    if (!d.dragging &&
        uimath::SqrMagnitude(pos - d.pressPosition) >= EventSystem::kPixelDragThreshold * EventSystem::kPixelDragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the begin handlers, which therefore still see dragging as false.
        d.dragging = true;
    }
    if (!d.dragging) return;
    GameObject* press = d.pointerPress.Get();
    drag = d.pointerDrag.Get();
    // Once pointerPress is cleared, later moves find no press and send no second up. An object
    // that is both pressed and dragged is skipped here and stays eligible for its click.
    if (press != drag) {
        // the drag takes the gesture: the pressed object lets go, no click
        if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
    }
    if (GameObject* g = d.pointerDrag.Get()) Execute<IDragHandler>(g, [&](IDragHandler& h) { h.OnDrag(d); });
}

void ProcessRelease(GameObject* over, Vector2 pos) {
    auto& s = S();
    auto& d = s.data;
    if (!s.pressed) return;
    Handle<GameObject> hit(over);
    d.position = pos;
    if (GameObject* press = d.pointerPress.Get())
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* press = d.pointerPress.Get();
    GameObject* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(hit.Get());
    if (press && press == clickHandler && d.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared last because the handlers above read these fields; until then IsPressed stays true.
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    s.pressed = false;
}

void ProcessPress(GameObject* over, Vector2 pos, Canvas* canvas) {
    auto& s = S();
    // A second press without a release first ends the old gesture, so its object still gets its
    // up.
    if (s.pressed) ProcessRelease(EventSystem::Raycast(pos), pos);
    auto& d = s.data;
    Handle<GameObject> hit(over);
    s.position = pos;
    s.pressed = true;
    s.pressCanvas = canvas;
    d.position = pos;
    d.pressPosition = pos;
    d.delta = {};
    d.button = 0;
    d.dragging = false;
    d.eligibleForClick = true;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;

    // pressing anything but the selected object's selector drops the selection
    if (EventSystem::GetEventHandler<ISelectHandler>(hit.Get()) != s.selected.Get())
        EventSystem::SetSelectedGameObject(nullptr);
    // Runs after the old selection is dropped, so one input field ends its edit before another
    // takes the focus.
    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!press) press = EventSystem::GetEventHandler<IPointerClickHandler>(hit.Get());
    d.pointerPress = press;
    // Looked up apart from the press, so a button inside a scroll view can be pressed while the
    // scroll view gets the drag.
    d.pointerDrag = EventSystem::GetEventHandler<IDragHandler>(hit.Get());
}

void CheckReset() {
    auto& s = S();
    // a reset engine starts counting frames again
    if (Time::frameCount() < s.lastFrame) EventSystem::Reset();
    s.lastFrame = Time::frameCount();
}

}  // namespace

void EventSystem::Install() {
    if (S().installed) return;
    S().installed = true;
    Runtime::AddSystem(Phase::Input, [] { Step(); });
}

void EventSystem::Step() {
    CheckReset();
    // Layout comes before the samples, so hits are tested against rects that fit the current
    // screen.
    Canvas::RefreshRoots();
    const auto samples = Input::PointerSamples();
    for (const auto& e : samples) {
        switch (e.kind) {
            case PointerSample::Move: ProcessMove(e.position); break;
            case PointerSample::Down:
                if (e.button == 0) PointerDown(e.position);
                break;
            case PointerSample::Up:
                if (e.button == 0) PointerUp(e.position);
                break;
        }
    }
}

// Handlers are not told: no up, end-drag or deselect is sent. The installed flag is kept so that
// Install does not register the step twice.
void EventSystem::Reset() {
    auto& s = S();
    bool installed = s.installed;
    s = State{};
    s.installed = installed;
    s.lastFrame = Time::frameCount();
}

GameObject* EventSystem::Raycast(Vector2 screen, Canvas** canvasOut) {
    if (canvasOut) *canvasOut = nullptr;
    HitWalk walk;
    // The first canvas with a hit ends the search, so lower ones are not walked.
    for (Canvas* c : Canvas::RootsTopFirst()) {
        GameObject* g = c->gameObject();
        const RectTransform* rt = nullptr;
        const ScrollRect* scroll = nullptr;
        bool hasGraphic = false;
        HitWalk::Scan(g, rt, scroll, hasGraphic);
        if (!rt) continue;
        Vector2 local;
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, c->worldCamera(), local)) continue;
        if (GameObject* hit =
                walk.Inside(g, {local.x, local.y, 0}, rt->BoxIn(rt->ParentBox()), false, hasGraphic, scroll)) {
            if (canvasOut) *canvasOut = c;
            return hit;
        }
    }
    return nullptr;
}

void EventSystem::PointerDown(Vector2 p) {
    // The move comes first so that a running drag reaches this point, and the hit test then sees
    // what its handlers changed.
    ProcessMove(p);
    Canvas* c = nullptr;
    GameObject* hit = Raycast(p, &c);
    ProcessPress(hit, p, c);
}

void EventSystem::PointerMove(Vector2 p) { ProcessMove(p); }

void EventSystem::PointerUp(Vector2 p) {
    ProcessMove(p);
    ProcessRelease(Raycast(p), p);
}

void EventSystem::PressOn(GameObject* over, Vector2 p) {
    // Without a hit test, the canvas is found from the object, so the event still gets the right
    // camera.
    Canvas* c = over ? over->GetComponentInParent<Canvas>() : nullptr;
    S().position = p;
    ProcessPress(over, p, c ? c->rootCanvas() : nullptr);
}

void EventSystem::ReleaseOver(GameObject* over, Vector2 p) {
    // No move is routed here, so this call neither starts a drag nor sends a last OnDrag.
    S().data.delta = p - S().position;
    S().position = p;
    ProcessRelease(over, p);
}

bool EventSystem::IsPressed() { return S().pressed; }
GameObject* EventSystem::pressedObject() { return S().data.pointerPress.Get(); }

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* g) {
    auto& s = S();
    // A change asked for by a handler while another change is running is ignored, so selections
    // cannot nest.
    if (s.selecting || g == s.selected.Get()) return;
    s.selecting = true;
    BaseEventData e;
    if (GameObject* old = s.selected.Get()) Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    // The old object is still selected while it hears its deselect; the new one already is when it
    // hears its select.
    s.selected = g;
    if (g) Execute<ISelectHandler>(g, [&](ISelectHandler& h) { h.OnSelect(e); });
    s.selecting = false;
}

}  // namespace engine
