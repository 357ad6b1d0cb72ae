#pragma once
// Layout groups place their active children (those with a rect) inside
// their own rect, measured from the top left: each child is anchored at the
// top left and gets its position (and for a grid its cell size). They lay
// out once a frame, after the updates, or at once through LayoutRebuilder.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class LayoutGroup : public Component {
    ENGINE_ABSTRACT_COMPONENT(LayoutGroup, Component)
public:
    RectOffset padding() const { return padding_; }
    void padding(RectOffset p) { padding_ = p; }
    // Where the children as a block sit inside the padded rect.
    TextAnchor childAlignment() const { return childAlignment_; }
    void childAlignment(TextAnchor a) { childAlignment_ = a; }

    // Places the children now.
    virtual void SetLayout() {}
    void LateUpdate() override { SetLayout(); }

protected:
    std::vector<RectTransform*> ActiveChildren() const;
    // Offset from the padded edge (left, or top) that aligns a block of the
    // given size along the axis (0 x, 1 y).
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Puts a child at pos from the left (axis 0) or top (axis 1) edge with
    // the given size on that axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void cellSize(Vector2 s) { cellSize_ = s; }
    Vector2 spacing() const { return spacing_; }
    void spacing(Vector2 s) { spacing_ = s; }
    // The axis cells fill first.
    Axis startAxis() const { return startAxis_; }
    void startAxis(Axis a) { startAxis_ = a; }
    Constraint constraint() const { return constraint_; }
    void constraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    void constraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

    void SetLayout() override;

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// A row of children at their own sizes, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup, LayoutGroup)
public:
    float spacing() const { return spacing_; }
    void spacing(float s) { spacing_ = s; }

    void SetLayout() override;

private:
    float spacing_ = 0;
};

class LayoutRebuilder {
public:
    // Lays out every active layout group in the rect's tree, parents first.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
