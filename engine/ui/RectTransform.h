#pragma once
// Rect layout of UI objects. A RectTransform component gives its object an
// anchored box inside the parent's box:
//   size = parent size x (anchorMax - anchorMin) + sizeDelta
// and places the object's pivot at the anchor point plus anchoredPosition.
// The object's transform keeps the resulting local position, so world
// positions, tweens and clones work through the transform as for any object;
// a local position written directly is read back as the anchored position.
// A parent without a RectTransform counts as a box of size zero.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/ICamera.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform, Component)
public:
    // The object's rect, added when it has none.
    static RectTransform* Of(GameObject* g);

    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 v);
    // The configured size: what the rect adds to its share of the parent.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 v);
    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 v);
    // 0..1 inside the rect; the point the object's position names.
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 v);

    // The laid-out rect in the object's own space (the pivot at 0, 0).
    Rect rect() const;
    // Anchors (0, 0)-(1, 1), anchored position and size delta zero.
    void FillParent();

    // Bottom left, top left, top right, bottom right, in world space.
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Layout plumbing for the UI walks, which pass the parent's box down.
    struct Box {
        Vector2 size;
        Vector2 pivot;
        bool operator==(const Box&) const = default;
    };
    Box BoxIn(const Box& parent) const;
    // Brings the transform's local position in line with the anchored
    // position for the given parent box.
    void SyncWith(const Box& parent) const;
    // The same for this rect and every rect above it (top first).
    void SyncChain() const;
    // The parent's box (zero without a parent rect).
    Box ParentBox() const;

private:
    Vector2 Reference(const Box& parent) const;
    void WriteLocal(Vector2 local) const;
    template <class F>
    void Edit(F mutate);
    void Propagate(const Box& before, const Box& after) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // The anchored position is kept here; lastLocal_ is the local position
    // it last produced (a different one was written directly), lastRef_ the
    // anchor point it was placed from (a different one: the parent changed).
    mutable Vector2 anchored_;
    mutable Vector2 lastLocal_;
    mutable Vector2 lastRef_;
};

// A new active object with a rect.
GameObject* CreateUIObject(const std::string& name, GameObject* parent = nullptr);

class RectTransformUtility {
public:
    // The point on the rect's plane under a screen point, in the rect's own
    // space. Without a camera the screen is the world (overlay). False only
    // when the camera's ray runs along the plane; a point outside the rect
    // still converts.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const ICamera* cam,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const ICamera* cam);
    static Vector2 WorldToScreenPoint(const ICamera* cam, Vector3 world);
};

}  // namespace engine
