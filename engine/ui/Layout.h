#pragma once
// Layout groups place their active children (those with a rect) inside
// their own rect, measured from the top left: each child is anchored at the
// top left and gets its position (and for a grid its cell size). After the
// updates of a frame a group lays out again when its settings, its size or
// its shown children (their order, sizes and pivots) changed; LayoutRebuilder
// lays out at once.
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
    void padding(RectOffset p) {
        padding_ = p;
        ++settings_;
    }
    // Where the children as a block sit inside the padded rect.
    TextAnchor childAlignment() const { return childAlignment_; }
    void childAlignment(TextAnchor a) {
        childAlignment_ = a;
        ++settings_;
    }

    // Places the children now.
    void SetLayout();
    void LateUpdate() override;

protected:
    virtual void PlaceChildren(const std::vector<RectTransform*>& kids) = 0;
    int settings_ = 0;  // counts setting changes
    std::vector<RectTransform*> ActiveChildren() const;
    // Offset from the padded edge (left, or top) that aligns a block of the
    // given size along the axis (0 x, 1 y).
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Puts a child at pos from the left (axis 0) or top (axis 1) edge with
    // the given size on that axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    struct Snapshot {
        int settings = -1;
        Vector2 size;
        std::vector<const RectTransform*> kids;
        std::vector<Vector2> kidSizes, kidPivots;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take(const std::vector<RectTransform*>& kids) const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Snapshot last_;
};

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void cellSize(Vector2 s) {
        cellSize_ = s;
        ++settings_;
    }
    Vector2 spacing() const { return spacing_; }
    void spacing(Vector2 s) {
        spacing_ = s;
        ++settings_;
    }
    // The axis cells fill first.
    Axis startAxis() const { return startAxis_; }
    void startAxis(Axis a) {
        startAxis_ = a;
        ++settings_;
    }
    Constraint constraint() const { return constraint_; }
    void constraint(Constraint c) {
        constraint_ = c;
        ++settings_;
    }
    int constraintCount() const { return constraintCount_; }
    void constraintCount(int n) {
        constraintCount_ = n < 1 ? 1 : n;
        ++settings_;
    }

protected:
    void PlaceChildren(const std::vector<RectTransform*>& kids) override;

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
    void spacing(float s) {
        spacing_ = s;
        ++settings_;
    }

protected:
    void PlaceChildren(const std::vector<RectTransform*>& kids) override;

private:
    float spacing_ = 0;
};

class LayoutRebuilder {
public:
    // Lays out every active layout group in the rect's tree, parents first.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
