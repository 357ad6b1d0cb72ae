/*
 * Arranges child rects in a grid or a row and notices when that has to be done again. A layout
 * pass collects the eligible children, lets the concrete group place them, then stores a snapshot
 * of settings and sizes. The late update takes a fresh snapshot and runs a pass only if the two
 * differ. Both placements compute the size of the whole block first, because the alignment offset
 * depends on it, and then position children one axis at a time.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

ENGINE_NO_METHODS(GridLayoutGroup)
ENGINE_NO_METHODS(HorizontalLayoutGroup)

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    // Inactive, destroyed and rectless children are left out, so they leave no gap in the layout.
    std::vector<RectTransform*> out;
    if (!gameObject()) return out;
    for (auto& ch : gameObject()->children())
        if (ch->activeSelf() && !ch->IsDestroyed())
            if (auto* rt = ch->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

LayoutGroup::Snapshot LayoutGroup::Take(const std::vector<RectTransform*>& kids) const {
    Snapshot s;
    s.settings = settings_;
    const RectTransform* self = GetComponent<RectTransform>();
    // The children are measured against this box, so a resize of the group also shows up in the
    // sizes of stretched children.
    RectTransform::Box box = self ? self->BoxIn(self->ParentBox()) : RectTransform::Box{};
    s.size = box.size;
    for (auto* k : kids) {
        s.kids.push_back(k);
        s.kidSizes.push_back(k->BoxIn(box).size);
        s.kidPivots.push_back(k->pivot());
    }
    return s;
}

void LayoutGroup::SetLayout() {
    auto kids = ActiveChildren();
    if (!GetComponent<RectTransform>()) return;
    if (!kids.empty()) PlaceChildren(kids);
    // Taken after placing, so that the sizes the group has just written do not count as a change
    // in the next LateUpdate.
    last_ = Take(kids);
}

void LayoutGroup::LateUpdate() {
    auto kids = ActiveChildren();
    // The default snapshot has settings -1 while settings_ starts at 0, so the first comparison
    // differs. Child positions are not compared: moving a child alone starts no new layout.
    if (!(Take(kids) == last_)) SetLayout();
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    float required = requiredWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    int a = static_cast<int>(childAlignment_);
    // The alignment value is read as row x 3 + column, giving 0, 0.5 or 1 of the free space. With
    // width 400, padding 10 left and 30 right, a 300 wide block and column 1, the offset is 10 +
    // (400 - 340) x 0.5 = 40.
    float along = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + (available - required) * along;
}

// Both anchors meet on the edge before the size is set, so sizeDelta equals the size on this axis;
// the other axis keeps its values. For pos 20, size 100 and pivot 0.5, x becomes 70 and y becomes
// -70, since y points up from the top edge.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vector2 amin = child->anchorMin(), amax = child->anchorMax();
    if (axis == 0) {
        amin.x = amax.x = 0;
    } else {
        amin.y = amax.y = 1;
    }
    child->anchorMin(amin);
    child->anchorMax(amax);
    Vector2 sd = child->sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    child->sizeDelta(sd);
    Vector2 ap = child->anchoredPosition();
    Vector2 pv = child->pivot();
    if (axis == 0) ap.x = pos + size * pv.x;
    else ap.y = -pos - size * (1 - pv.y);
    child->anchoredPosition(ap);
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::PlaceChildren(const std::vector<RectTransform*>& kids) {
    const RectTransform* self = GetComponent<RectTransform>();
    const int n = static_cast<int>(kids.size());
    Rect r = self->rect();
    RectOffset pad = padding();

    // A line of k cells has k - 1 gaps, so one gap is added to the space before dividing. Space
    // 320, cell 100 and gap 10 give 330 / 110 = 3. The 0.001 keeps rounding from losing a cell
    // that just fits, and a space too small still holds one.
    auto fit = [](float space, float cell, float gap) {
        if (cell + gap <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    int countX, countY;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = constraintCount_;
        // Seven children in 3 columns need 3 rows. The 0.001 keeps an exact quotient such as 6 / 3
        // from being rounded up.
        countY = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(countX) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = constraintCount_;
        countX = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(countY) - 0.001f));
    } else {
        countX = fit(r.width - static_cast<float>(pad.horizontal()), cellSize_.x, spacing_.x);
        countY = fit(r.height - static_cast<float>(pad.vertical()), cellSize_.y, spacing_.y);
    }

    int perLine, actualX, actualY;
    auto ceilDiv = [](int a, int b) { return b <= 0 ? a : (a + b - 1) / b; };
    if (startAxis_ == Axis::Horizontal) {
        perLine = countX;
        // The block counts only columns in use: 2 children where 3 fit are aligned as 2. The clamp
        // needs n of at least 1, which SetLayout ensures by skipping an empty list.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, ceilDiv(n, perLine));
    } else {
        perLine = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, ceilDiv(n, perLine));
    }
    Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                     static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};

    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            x = i % perLine;
            y = i / perLine;
        } else {
            x = i / perLine;
            y = i % perLine;
        }
        SetChildAlongAxis(kids[static_cast<std::size_t>(i)], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(kids[static_cast<std::size_t>(i)], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

// ---------------------------------------------------------------- row

void HorizontalLayoutGroup::PlaceChildren(const std::vector<RectTransform*>& kids) {
    // Sizes are read before any child is touched, because placing closes the anchors; a stretched
    // child thus keeps the width it had.
    std::vector<Vector2> sizes;
    float total = 0;
    for (auto* k : kids) {
        sizes.push_back(k->rect().size());
        total += sizes.back().x;
    }
    total += spacing_ * static_cast<float>(kids.size() - 1);
    float x = StartOffset(0, total);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        SetChildAlongAxis(kids[i], 0, x, sizes[i].x);
        // Each child is aligned vertically by its own height, not by the tallest in the row.
        SetChildAlongAxis(kids[i], 1, StartOffset(1, sizes[i].y), sizes[i].y);
        x += sizes[i].x + spacing_;
    }
}

// ---------------------------------------------------------------- rebuild

namespace {
void RebuildTree(GameObject& g) {
    if (!g.activeSelf() || g.IsDestroyed()) return;
    // The group runs before the walk goes down, because it may resize children whose own groups
    // lay out inside that size.
    for (auto* lg : g.GetComponents<LayoutGroup>())
        if (lg->enabled()) lg->SetLayout();
    auto kids = g.children();
    for (auto& k : kids) RebuildTree(*k);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect && rect->gameObject()) RebuildTree(*rect->gameObject());
}

}  // namespace engine
