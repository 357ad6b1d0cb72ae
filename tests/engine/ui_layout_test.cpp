// Rect layout, the canvas, conversions and the layout groups.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiFixture.h"

using namespace engine;

namespace {

// Compares with a small tolerance, because positions pass through several float conversions
// between anchors, pivots and parent space.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

class UiLayoutTest : public uitest::UiFixture {};

// ------------------------------------------------------------ rect layout

struct LayoutCase {
    const char* name;
    // The parent's pivot is the origin of its children's local positions, so moving it shifts the
    // expected local position but leaves the child's rect alone.
    Vector2 parentPivot;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect rect;      // expected, in the child's own space
    Vector2 local;  // expected local position in the parent (400 x 300)
};

// Size is the anchor span times the parent's size plus sizeDelta, and the rect starts at minus
// pivot times size. The local position is the anchor point, seen from the parent's pivot, plus the
// anchored offset. For the top bar: width 400 - 40 = 360, height 0 + 60, rect from (-180, -60),
// and y = 150 - 8 = 142.
const LayoutCase kLayoutCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20},
     {-50, -25, 100, 50}, {10, 20}},
    {"fills the parent", {0.5f, 0.5f}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
     {-200, -150, 400, 300}, {0, 0}},
    {"stretched with a margin", {0.5f, 0.5f}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0},
     {-190, -145, 380, 290}, {0, 0}},
    {"top left corner", {0.5f, 0.5f}, {0, 1}, {0, 1}, {0, 1}, {100, 40}, {5, -5},
     {0, -40, 100, 40}, {-195, 145}},
    {"bottom right corner", {0.5f, 0.5f}, {1, 0}, {1, 0}, {1, 0}, {60, 30}, {-10, 10},
     {-60, 0, 60, 30}, {190, -140}},
    {"top bar, stretched across", {0.5f, 0.5f}, {0, 1}, {1, 1}, {0.5f, 1}, {-40, 60}, {0, -8},
     {-180, -60, 360, 60}, {0, 142}},
    {"parent pivoted bottom left", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, {0, 0},
     {-10, -10, 20, 20}, {200, 150}},
};

TEST_F(UiLayoutTest, RectLayoutCases) {
    for (const auto& c : kLayoutCases) {
        auto* parent = Box("Parent", nullptr, {0, 0}, {400, 300});
        parent->pivot(c.parentPivot);
        auto* child = RectTransform::Of(GameObject::Create("Child", parent->gameObject()));
        child->anchorMin(c.anchorMin);
        child->anchorMax(c.anchorMax);
        child->pivot(c.pivot);
        child->sizeDelta(c.sizeDelta);
        child->anchoredPosition(c.anchored);
        Rect r = child->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3f) << c.name;
        EXPECT_NEAR(r.y, c.rect.y, 1e-3f) << c.name;
        EXPECT_NEAR(r.width, c.rect.width, 1e-3f) << c.name;
        EXPECT_NEAR(r.height, c.rect.height, 1e-3f) << c.name;
        Vector3 lp = child->gameObject()->transform().localPosition();
        ExpectNear({lp.x, lp.y}, c.local, c.name);
        // Reads the offset back after the layout has been computed, so the conversion from
        // anchored to local position has to be reversible in each case.
        ExpectNear(child->anchoredPosition(), c.anchored, c.name);
        // the configured size stays what was set, whatever the laid-out size
        ExpectNear(child->sizeDelta(), c.sizeDelta, c.name);
        Destroy(parent->gameObject());
    }
}

// Only the window is resized. Its children must follow through their anchors, including the
// corner, which sits two levels down and depends on the body having been stretched first.
TEST_F(UiLayoutTest, ChildrenFollowTheirParentsBox) {
    auto* window = Box("Window", canvasObj, {0, 0}, {400, 300});
    auto* top = Box("Top", window->gameObject(), {0, -20}, {100, 40});
    top->anchorMin({0.5f, 1});
    top->anchorMax({0.5f, 1});
    // The offset is measured from the anchors, so it is set again now that they sit on the top
    // edge.
    top->anchoredPosition({0, -20});
    auto* body = RectTransform::Of(GameObject::Create("Body", window->gameObject()));
    body->FillParent();
    auto* corner = Box("Corner", body->gameObject(), {0, 0}, {10, 10});
    corner->anchorMin({1, 1});
    corner->anchorMax({1, 1});
    corner->anchoredPosition({-5, -5});

    window->sizeDelta({600, 500});
    // the top bar keeps hanging 20 below the top edge, the body fills, the
    // corner follows the body's corner
    EXPECT_FLOAT_EQ(top->gameObject()->transform().localPosition().y, 250 - 20);
    ExpectNear(top->anchoredPosition(), {0, -20}, "top");
    EXPECT_FLOAT_EQ(body->rect().width, 600);
    EXPECT_FLOAT_EQ(body->rect().height, 500);
    ExpectNear(body->sizeDelta(), {0, 0}, "body");
    Vector3 lp = corner->gameObject()->transform().localPosition();
    // The body is now 600 x 500, so its top right corner lies at (300, 250) from the centre, and
    // the offset (-5, -5) gives (295, 245).
    ExpectNear({lp.x, lp.y}, {295, 245}, "corner");
    // world position through the transforms: canvas centre (540, 960)
    Vector3 w = corner->gameObject()->transform().position();
    ExpectNear({w.x, w.y}, {540 + 295, 960 + 245}, "corner world");
}

// The local and the anchored position are two views of one place. Code that writes the transform
// directly must find the change in anchoredPosition as well.
TEST_F(UiLayoutTest, LocalPositionWrittenDirectlyReadsAsAnchoredPosition) {
    auto* parent = Box("Parent", canvasObj, {0, 0}, {400, 300});
    auto* child = Box("Child", parent->gameObject(), {0, 0}, {50, 50});
    child->anchorMin({0, 0});
    child->anchorMax({0, 0});
    child->anchoredPosition({30, 40});
    child->gameObject()->transform().localPosition({-100, -50, 7});
    // The anchor is the parent's bottom left corner, (-200, -150) from its centre, so x is -100 +
    // 200 = 100 and y is -50 + 150 = 100.
    ExpectNear(child->anchoredPosition(), {100, 100}, "after a direct write");
    // a world write through the transform is seen the same way
    child->gameObject()->transform().position({540, 960, 0});
    // World (540, 960) is the canvas centre and also the parent's, so the child's local position
    // is (0, 0), which lies (200, 150) from its bottom left anchor.
    ExpectNear(child->anchoredPosition(), {200, 150}, "after a world write");
    // The world write carries a z of its own and replaces the 7 written before.
    EXPECT_FLOAT_EQ(child->gameObject()->transform().localPosition().z, 0);
}

// The offset is set while the row has no list above it. After instantiation it has to be applied
// to the new parent's box, not kept as the old local position: the top left corner (-200, 150)
// plus (10, -10) gives (-190, 140).
TEST_F(UiLayoutTest, AClonePlacedUnderAnotherParentKeepsItsAnchoredPosition) {
    auto tmpl = BuildTemplate("Row", [](GameObject& root) {
        auto* rt = RectTransform::Of(&root);
        rt->anchorMin({0, 1});
        rt->anchorMax({0, 1});
        rt->pivot({0, 1});
        rt->sizeDelta({100, 20});
        rt->anchoredPosition({10, -10});
    });
    auto* list = Box("List", canvasObj, {0, 0}, {400, 300});
    GameObject* row = Instantiate(*tmpl, list->gameObject());
    auto* rt = row->GetComponent<RectTransform>();
    ExpectNear(rt->anchoredPosition(), {10, -10}, "anchored");
    Vector3 lp = row->transform().localPosition();
    ExpectNear({lp.x, lp.y}, {-190, 140}, "local");
}

// ------------------------------------------------------------ canvas

TEST_F(UiLayoutTest, CanvasIsMatchedOnWidth) {
    // The canvas is 1080 units wide on any of these screens: the scale is screen width / 1080, and
    // the height is screen height / scale. For 720 x 1600 that is 2/3 and 1600 / (2/3) = 2400.
    struct Case {
        int w, h;
        float height, scale;
    } cases[] = {{1080, 1920, 1920, 1}, {720, 1600, 2400, 2.0f / 3}, {1440, 2560, 1920, 4.0f / 3}, {1080, 2340, 2340, 1}};
    for (auto c : cases) {
        Device::SetScreenSize(c.w, c.h);
        // The canvas is read after a frame has run, so the new screen size has had its chance to
        // be taken over.
        Runtime::Step(1);
        EXPECT_FLOAT_EQ(canvas->size().x, 1080) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvas->size().y, c.height) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvasObj->GetComponent<RectTransform>()->rect().height, c.height);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    }
    EXPECT_TRUE(canvas->isRootCanvas());
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceCamera);
}

TEST_F(UiLayoutTest, ElementsPinnedToTheTopFollowATallerScreen) {
    auto* bar = Box("Bar", canvasObj, {0, -100}, {1080, 200});
    bar->anchorMin({0.5f, 1});
    bar->anchorMax({0.5f, 1});
    bar->anchoredPosition({0, -100});
    Device::SetScreenSize(1080, 2340);
    Runtime::Step(1);
    // World y counts from the bottom of the screen at scale 1, so the bar's centre is 100 below
    // the new top, at 2240, and not at the 1820 it had on a 1920 high canvas.
    EXPECT_FLOAT_EQ(bar->gameObject()->transform().position().y, 2340 - 100);
    // the canvas above an element, and the root canvas of a nested one
    auto* inner = GameObject::Create("Inner", bar->gameObject());
    auto* nested = inner->AddComponent<Canvas>();
    auto* img = GameObject::Create("Img", inner)->AddComponent<Image>();
    // An element belongs to the nearest canvas above it, the nested one here, while rootCanvas
    // climbs on to the outermost.
    EXPECT_EQ(img->canvas(), nested);
    EXPECT_EQ(nested->rootCanvas(), canvas);
    EXPECT_FALSE(nested->isRootCanvas());
}

TEST_F(UiLayoutTest, ScreenPointToRectLocalPoint) {
    auto* button = Box("Button", canvasObj, {100, 0}, {200, 100});
    Vector2 local;
    // The result is relative to the button's pivot. The button stands 100 right of the canvas
    // centre, so its middle is at screen (540 + 100, 960), which converts to (0, 0).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {640, 960}, nullptr, local));
    ExpectNear(local, {0, 0}, "centre");
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {740, 1010}, nullptr, local));
    ExpectNear(local, {100, 50}, "corner");
    // outside the rect the point still converts; only the containment test fails
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {0, 0}, nullptr, local));
    ExpectNear(local, {-640, -960}, "outside");
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {700, 1000}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {0, 0}, nullptr));

    // on a half-size screen the canvas is scaled by one half
    Device::SetScreenSize(540, 960);
    Runtime::Step(1);
    // At scale 0.5 the button's centre moves to screen (640 / 2, 960 / 2) = (320, 480). Local
    // results stay in canvas units, so the pixel offset has to be divided by the scale.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {320, 480}, nullptr, local));
    ExpectNear(local, {0, 0}, "scaled centre");

    // through a camera: the screen camera stands for screen space
    ScreenCamera cam;
    canvas->worldCamera(&cam);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {320, 480}, &cam, local));
    ExpectNear(local, {0, 0}, "camera centre");
    // Viewport coordinates are shares of the current screen of 540 x 960: 270 / 540 = 0.5 and 720
    // / 960 = 0.75.
    Vector3 vp = cam.WorldToViewportPoint({270, 720, 0});
    ExpectNear({vp.x, vp.y}, {0.5f, 0.75f}, "viewport");
}

// The design grid is 360 x 640 with its origin at the top left and y pointing down; the canvas is
// 1080 x 1920, centred, with y pointing up. A point therefore becomes (3x - 540, 960 - 3y). A size
// is only multiplied by 3, without the shift or the flip, so (100, 40) becomes (300, 120).
TEST_F(UiLayoutTest, DesignGridToCanvas) {
    ExpectNear(Canvas::DesignToCanvas({0, 0}), {-540, 960}, "top left");
    ExpectNear(Canvas::DesignToCanvas({360, 640}), {540, -960}, "bottom right");
    ExpectNear(Canvas::DesignToCanvas({180, 320}), {0, 0}, "middle");
    ExpectNear(Canvas::DesignSizeToCanvas({100, 40}), {300, 120}, "size");
}

// ------------------------------------------------------------ layout groups

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    // Zero means that constraintCount is not set at all, as in the flexible case.
    int count;
    GridLayoutGroup::Axis axis;
    int cells[5][2];  // (column, row) of each of five children
};

// Padding leaves 310 of the 320 units. Three columns need 3 * 100 + 2 * 10 = 320 and are still
// expected, so a fixed count wins over the available width. With the vertical axis a column is
// filled before the next begins, which puts the third child at (1, 0).
const GridCase kGridCases[] = {
    // 320 wide: (320 - 10 + 10) / 110 gives 2 cells per row
    {"flexible, rows first", GridLayoutGroup::Constraint::Flexible, 0, GridLayoutGroup::Axis::Horizontal,
     {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
    {"three columns", GridLayoutGroup::Constraint::FixedColumnCount, 3, GridLayoutGroup::Axis::Horizontal,
     {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
    {"two rows, columns first", GridLayoutGroup::Constraint::FixedRowCount, 2, GridLayoutGroup::Axis::Vertical,
     {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
};

TEST_F(UiLayoutTest, GridPlacesItsShownChildren) {
    for (const auto& c : kGridCases) {
        auto* content = Box("Content", canvasObj, {0, 0}, {320, 400});
        auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize({100, 50});
        grid->spacing({10, 5});
        grid->padding({5, 5, 7, 0});
        grid->constraint(c.constraint);
        if (c.count) grid->constraintCount(c.count);
        grid->startAxis(c.axis);
        std::vector<RectTransform*> kids;
        for (int i = 0; i < 6; ++i) kids.push_back(Box("Cell", content->gameObject(), {0, 0}, {1, 1}));
        kids[2]->gameObject()->SetActive(false);  // hidden children take no cell
        // The hidden child leaves the list as well, so that the index of a remaining child matches
        // its entry in the case's cells.
        kids.erase(kids.begin() + 2);
        // Lays the grid out at once, without a frame, so the positions can be read straight away.
        LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        for (int i = 0; i < 5; ++i) {
            float col = static_cast<float>(c.cells[i][0]), row = static_cast<float>(c.cells[i][1]);
            // top-left anchored, centre pivot: left + half a cell, down from the top
            ExpectNear(kids[static_cast<std::size_t>(i)]->anchoredPosition(), {5 + col * 110 + 50, -7 - row * 55 - 25}, c.name);
            // The children were made 1 x 1, so the grid has to set their size as well as their
            // place.
            ExpectNear(kids[static_cast<std::size_t>(i)]->sizeDelta(), {100, 50}, c.name);
        }
        Destroy(content->gameObject());
    }
}

// No rebuild is asked for here: adding or showing a child must be enough for the grid to lay
// itself out when the next frame runs.
TEST_F(UiLayoutTest, GridLaysOutByItselfOnTheNextFrame) {
    auto* content = Box("Content", canvasObj, {0, 0}, {320, 400});
    content->gameObject()->AddComponent<GridLayoutGroup>()->cellSize({100, 50});
    auto* a = Box("A", content->gameObject(), {0, 0}, {1, 1});
    auto* b = Box("B", content->gameObject(), {0, 0}, {1, 1});
    auto* c = Box("C", content->gameObject(), {0, 0}, {1, 1});
    c->gameObject()->SetActive(false);
    Runtime::Step(1);
    ExpectNear(a->anchoredPosition(), {50, -25}, "a");
    ExpectNear(b->anchoredPosition(), {150, -25}, "b");
    // a child shown later takes the next cell on the next frame
    c->gameObject()->SetActive(true);
    Runtime::Step(1);
    ExpectNear(c->anchoredPosition(), {250, -25}, "c");
    // moving a placed child is no change to the grid's layout
    a->anchoredPosition({0, 0});
    Runtime::Step(1);
    // Had the write counted as a layout change, the grid would have put the child back at (50,
    // -25). Code that moves a cell by hand relies on the position being left alone.
    ExpectNear(a->anchoredPosition(), {0, 0}, "moved");
}

// The group places children by the width of their boxes and does not resize them to fit. The
// caller has to copy the text's preferred width into sizeDelta and then rebuild, as is done below.
TEST_F(UiLayoutTest, HorizontalLayoutFollowsATextsPreferredWidth) {
    auto* row = Box("Row", canvasObj, {0, 0}, {600, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing(10);
    group->padding({5, 0, 0, 0});
    group->childAlignment(TextAnchor::MiddleLeft);
    auto* label = Box("Label", row->gameObject(), {0, 0}, {100, 40});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->fontSize(20);
    auto* icon = Box("Icon", row->gameObject(), {0, 0}, {30, 30});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // x from the left edge: 5 + width / 2; y centred in the 100 high row
    ExpectNear(label->anchoredPosition(), {55, -50}, "label");
    ExpectNear(icon->anchoredPosition(), {5 + 100 + 10 + 15, -50}, "icon");

    text->text("abcdefghij");  // 10 narrow characters at size 20
    // Ten characters of 10 units make 100, the width the label already had, so the icon must not
    // move. The later "abcde" is 50 wide and pulls it from 130 to 80.
    label->sizeDelta({text->preferredWidth(), label->sizeDelta().y});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    ExpectNear(icon->anchoredPosition(), {5 + 100 + 10 + 15, -50}, "same width");
    text->text("abcde");
    label->sizeDelta({text->preferredWidth(), label->sizeDelta().y});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    ExpectNear(icon->anchoredPosition(), {5 + 50 + 10 + 15, -50}, "narrower");
}

// ------------------------------------------------------------ scroll view

TEST_F(UiLayoutTest, ScrollViewNormalizedPositionsAreClamped) {
    auto* view = Box("View", canvasObj, {0, 0}, {400, 300});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = Box("Content", view->gameObject(), {0, 0}, {400, 900});
    // Anchors and pivot both sit on the top edge, so an anchored y of 0 lines up the two tops and
    // a growing y scrolls down.
    content->anchorMin({0.5f, 1});
    content->anchorMax({0.5f, 1});
    content->pivot({0.5f, 1});
    content->anchoredPosition({0, 0});
    scroll->content(content);
    scroll->horizontal(false);

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top
    scroll->verticalNormalizedPosition(0);
    // The content is 900 high in a view of 300, which leaves 600 to scroll. The position maps to y
    // = (1 - n) * 600, so 0 gives 600 and 0.5 gives 300; requests outside 0 to 1 are clamped
    // first.
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
    scroll->verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    scroll->verticalNormalizedPosition(2.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    scroll->verticalNormalizedPosition(-1.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);

    // content shorter than the view stays at the top whatever is asked
    content->sizeDelta({400, 100});
    scroll->verticalNormalizedPosition(0.3f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

}  // namespace
