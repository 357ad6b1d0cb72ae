#include "ui/DragSnapper.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/ZQWhole.h"

namespace {
// Halves go to the even number.
float RoundEven(float v) { return std::nearbyint(v); }
}  // namespace

void DragSnapper::OnBeginDrag(engine::PointerEventData&) {
    // the finger is not fought by a snap still running
    StopCoroutine("SnapRect");
}

void DragSnapper::OnEndDrag(engine::PointerEventData&) { StartCoroutine("SnapRect", Position()); }

// Two thirds of a step carry the rounding over to the neighbouring item.
void DragSnapper::NextSnap() { StartCoroutine("SnapRect", Position() + Step() / 1.5f); }
void DragSnapper::PreviousSnap() { StartCoroutine("SnapRect", Position() - Step() / 1.5f); }
void DragSnapper::SelectSnap(float endvalue) { StartCoroutine(SnapRectEnd(Position(), endvalue)); }

int DragSnapper::GetCurrentitemCount() const {
    const auto* view = scrollRect.Get();
    const float p = view ? view->horizontalNormalizedPosition() : 0.0f;
    int n = ZQWhole::ToInt(RoundEven(p / Step()));
    // bounds checked low first, as the engine's clamp does
    if (n < 0) n = 0;
    else if (n > itemCount - 1) n = itemCount - 1;
    return n;
}

float DragSnapper::Position() const {
    const auto* view = scrollRect.Get();
    if (!view) return 0;
    return direction == SnapDirection::Vertical ? view->verticalNormalizedPosition()
                                                : view->horizontalNormalizedPosition();
}

void DragSnapper::SetPosition(float v) {
    auto* view = scrollRect.Get();
    if (!view) return;
    if (direction == SnapDirection::Vertical) view->verticalNormalizedPosition(v);
    else view->horizontalNormalizedPosition(v);
}

bool DragSnapper::CheckSnap() const {
    if (!scrollRect) throw engine::GameError("Scroll Rect can not be null");
    if (itemCount == 0) throw engine::GameError("Item count can not be zero");
    // one item has no step to round to, and no speed never arrives
    if (itemCount == 1 || !(speed > 0)) {
        engine::Log::Warning("DragSnapper " + gameObject()->name() + ": no snap with " + std::to_string(itemCount) +
                             " items at speed " + std::to_string(speed));
        return false;
    }
    return true;
}

engine::Routine DragSnapper::SnapRect(float startNormal) {
    if (!CheckSnap()) co_return;
    const float step = Step();
    co_await Ease(startNormal, step * RoundEven(startNormal / step));
}

engine::Routine DragSnapper::SnapRectEnd(float startNormal, float endNormal) {
    if (!CheckSnap()) co_return;
    co_await Ease(startNormal, endNormal);
}

engine::Routine DragSnapper::Ease(float startNormal, float endNormal) {
    const float duration = std::abs(endNormal - startNormal) / speed;
    float timer = 0;
    while (timer < 1) {
        // a snap already at its goal takes one step
        timer = duration > 0 ? std::min(timer + engine::Time::deltaTime() / duration, 1.0f) : 1.0f;
        const float t = std::clamp(curve.Evaluate(timer), 0.0f, 1.0f);
        SetPosition(startNormal + (endNormal - startNormal) * t);
        if (timer >= 1) break;
        co_await engine::WaitForEndOfFrame{};
    }
}

ENGINE_METHODS(DragSnapper, ENGINE_METHOD(DragSnapper, NextSnap), ENGINE_METHOD(DragSnapper, PreviousSnap),
               ENGINE_METHOD(DragSnapper, SelectSnap), ENGINE_METHOD(DragSnapper, SnapRect))
