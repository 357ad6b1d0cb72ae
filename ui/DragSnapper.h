#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

// Brings a paged scroll view to rest on a whole item after a drag, and moves
// it to the next, previous or a chosen position.
class DragSnapper : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
    ENGINE_COMPONENT(DragSnapper, engine::Component)
public:
    enum class SnapDirection { Horizontal = 0, Vertical = 1 };

    engine::Handle<engine::ScrollRect> scrollRect;
    SnapDirection direction = SnapDirection::Horizontal;
    int itemCount = 0;
    int CurrentitemCount = 0;
    // Time fraction to distance fraction of a snap.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Normalized units per second.
    float speed = 0;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void NextSnap();
    void PreviousSnap();
    void SelectSnap(float endvalue);
    // The item the horizontal position rests nearest to.
    int GetCurrentitemCount() const;

    // Eases to the nearest item from startNormal.
    engine::Routine SnapRect(float startNormal);
    // Eases from startNormal to endNormal, no rounding.
    engine::Routine SnapRectEnd(float startNormal, float endNormal);

private:
    float Step() const { return 1.0f / static_cast<float>(itemCount - 1); }
    float Position() const;
    void SetPosition(float v);
    // The two configuration errors are raised; false when the snap cannot
    // move at all (one item, or no speed).
    bool CheckSnap() const;
    engine::Routine Ease(float startNormal, float endNormal);
};
