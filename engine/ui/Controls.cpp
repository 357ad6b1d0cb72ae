/*
 * Turns pointer and selection events into slider values, scroll movement and text focus, and keeps
 * a drop-down's index within its options. Pointer handlers convert the screen point into a rect's
 * own space with the camera of the press. Scrolling, by drag or by normalized position, measures
 * the content with ContentBounds and closes gaps with CalculateOffset. An input field asks
 * EventSystem for the focus and changes its state when OnSelect or OnDeselect comes back.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiMath.h"

namespace engine {

using uimath::XY;

ENGINE_NO_METHODS(Slider)
ENGINE_NO_METHODS(ScrollRect)
ENGINE_NO_METHODS(InputField)
ENGINE_NO_METHODS(Dropdown)

// ---------------------------------------------------------------- slider

void Slider::value(float v) {
    v = v > 0 ? uimath::Clamp01(v) : 0.0f;  // NaN reads as 0
    if (v == value_) return;
    // Stored before the event runs, so a listener reads the new value, and setting the same value
    // again from there ends at once.
    value_ = v;
    onValueChanged_.Invoke(v);
}

// In a rect 200 wide with its pivot in the middle, xMin is -100, so a local x of 50 gives 150 /
// 200 = 0.75. Past either end, value() clamps.
void Slider::FollowPointer(const PointerEventData& e) {
    const RectTransform* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, e.pressEventCamera, local))
        return;
    Rect r = rt->rect();
    if (r.width <= 0) return;
    value((local.x - r.xMin()) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) { FollowPointer(e); }
void Slider::OnDrag(PointerEventData& e) { FollowPointer(e); }

// ---------------------------------------------------------------- scroll view

const RectTransform* ScrollRect::ViewRect() const {
    if (const RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* v = ViewRect();
    if (!v) return {};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

// The content's rect in the view's space; along an axis where it is smaller
// than the view it counts as the view's size, placed by its pivot.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content_.Get();
    const RectTransform* v = ViewRect();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Transform& vt = v->gameObject()->transform();
    Vector2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
    for (auto& w : corners) {
        Vector2 p = XY(vt.InverseTransformPoint(w));
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    Bounds b{mn, mx};
    Vector2 viewSize = ViewBounds().size();
    Vector2 size = b.size();
    Vector2 center = (b.min + b.max) * 0.5f;
    Vector2 pivot = c->pivot();
    if (viewSize.x > size.x) {
        center.x -= (viewSize.x - size.x) * (pivot.x - 0.5f);
        size.x = viewSize.x;
    }
    // Widening leaves the edge at the pivot where it is: in a view 300 high, content from 50 to
    // 150 with pivot y 1 has its centre moved from 100 to 0 and counts as -150 to 150.
    if (viewSize.y > size.y) {
        center.y -= (viewSize.y - size.y) * (pivot.y - 0.5f);
        size.y = viewSize.y;
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

// How far the content, moved by delta, must go back to close a gap at an edge.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    Vector2 mn = content.min + delta, mx = content.max + delta;
    // With a view of 0 to 100 and content of 0 to 300, a delta of 20 puts the left edge at 20, so
    // minOffset is -20 and takes the move back. Gaps up to 0.001 count as rounding, and an axis
    // that is off gets no correction.
    if (horizontal_) {
        float maxOffset = view.max.x - mx.x, minOffset = view.min.x - mn.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical_) {
        float maxOffset = view.max.y - mx.y, minOffset = view.min.y - mn.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::Clamp() {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vector2 offset = CalculateOffset({});
    if (offset == Vector2{}) return;
    c->anchoredPosition(c->anchoredPosition() + offset);
}

float ScrollRect::GetNormalized(int axis) const {
    if (!content_.Get()) return 0;
    Bounds view = ViewBounds(), content = ContentBounds();
    auto pick = [axis](Vector2 v) { return axis == 0 ? v.x : v.y; };
    float hidden = pick(content.size()) - pick(view.size());
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0.0001f) return pick(view.min) > pick(content.min) ? 1.0f : 0.0f;
    // A view of 0 to 100 over content of -50 to 250 hides 200, so the result is 50 / 200 = 0.25.
    return (pick(view.min) - pick(content.min)) / hidden;
}

// The inverse of GetNormalized. It does not look at horizontal_ or vertical_, so code can scroll
// an axis that drags leave alone.
void ScrollRect::SetNormalized(float v, int axis) {
    RectTransform* c = content_.Get();
    if (!c) return;
    v = v > 0 ? uimath::Clamp01(v) : 0.0f;
    Bounds view = ViewBounds(), content = ContentBounds();
    auto pick = [axis](Vector2 p) { return axis == 0 ? p.x : p.y; };
    float hidden = pick(content.size()) - pick(view.size());
    float wantedMin = pick(view.min) - v * hidden;
    float move = wantedMin - pick(content.min);
    if (std::fabs(move) > 0.01f) {
        Vector2 ap = c->anchoredPosition();
        if (axis == 0) ap.x += move;
        else ap.y += move;
        c->anchoredPosition(ap);
    }
    Clamp();
}

void ScrollRect::normalizedPosition(Vector2 v) {
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content_.Get();
    const RectTransform* v = ViewRect();
    if (!c || !v) return;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(v, e.position, e.pressEventCamera, pointerStart_))
        return;
    // Both starts are taken when the drag begins, past the threshold, so the content does not jump
    // by the distance already travelled.
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content_.Get();
    const RectTransform* v = ViewRect();
    if (!dragging_ || !c || !v) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(v, e.position, e.pressEventCamera, local)) return;
    Vector2 now = c->anchoredPosition();
    // Worked out from the start of the drag, so a pointer that overshoots an edge must come back
    // as far before the content follows.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    // ContentBounds measures the content where it is now, so the delta must be relative to now.
    pos = pos + CalculateOffset(pos - now);
    if (!horizontal_) pos.x = now.x;
    if (!vertical_) pos.y = now.y;
    if (!(pos == now)) c->anchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

// ---------------------------------------------------------------- input field

void InputField::text(const std::string& value) {
    text_ = value;
    Show();
}

void InputField::textComponent(Text* t) {
    textComponent_ = t;
    Show();
}

void InputField::placeholder(Graphic* g) {
    placeholder_ = g;
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent_.Get()) t->text(text_);
    if (Graphic* p = placeholder_.Get()) p->enabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (gameObject() && isActiveAndEnabled()) EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (gameObject() && EventSystem::currentSelectedGameObject() == gameObject())
        EventSystem::SetSelectedGameObject(nullptr);
    // an inactive field hears no deselect from the event system
    BaseEventData e;
    // If the change of selection already reached this field, focused_ is false and this does
    // nothing, so the end events run once.
    OnDeselect(e);
}

void InputField::OnPointerDown(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect(BaseEventData&) {
    if (focused_) return;
    focused_ = true;
    onSelect_.Invoke(text_);
}

void InputField::OnDeselect(BaseEventData&) {
    if (!focused_) return;
    // Cleared before the events, so a listener that deactivates the field does not end the edit
    // twice.
    focused_ = false;
    onEndEdit_.Invoke(text_);
    onDeselect_.Invoke(text_);
}

void InputField::OnDisable() { DeactivateInputField(); }

// ---------------------------------------------------------------- drop-down

void Dropdown::options(std::vector<std::string> o) {
    options_ = std::move(o);
    // A shorter list can pull the index in: 4 with three options becomes 2 and is reported. An
    // index that still fits runs no event.
    value(value_);
}

void Dropdown::value(int v) {
    // An empty list must give 0 and not -1, since std::clamp needs bounds in order.
    int top = options_.empty() ? 0 : static_cast<int>(options_.size()) - 1;
    v = std::clamp(v, 0, top);
    if (v == value_) return;
    value_ = v;
    onValueChanged_.Invoke(v);
}

}  // namespace engine
