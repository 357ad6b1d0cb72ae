// Pointer routing through the hit test, the test input API and the focus of
// input fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/TestInput.h"
#include "tests/engine/UiFixture.h"

using namespace engine;

namespace {

// Filled by the handlers of the components below and compared by the tests as a whole list, so a
// missing, extra or misplaced event fails. It is global because the components are made through
// AddComponent and hold no link to the test.
std::vector<std::string> g_events;

// Hears every pointer event on its object and notes it as "name:event".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    ENGINE_COMPONENT(Recorder, Component)
    std::string tag;
    // A copy of the data of the latest event, which a test can still read once the handler has
    // returned.
    PointerEventData last;
    void Note(const char* what, PointerEventData& e) {
        // Without a tag the object's name is noted. Two recorders on one object share that name,
        // so a test sets tags to tell them apart.
        g_events.push_back((tag.empty() ? name() : tag) + ":" + what);
        last = e;
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};
ENGINE_NO_METHODS(Recorder)

// A button as the game's: down and up, no click handler of its own.
struct PressOnly : Component, IPointerDownHandler, IPointerUpHandler {
    ENGINE_COMPONENT(PressOnly, Component)
    void OnPointerDown(PointerEventData&) override { g_events.push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { g_events.push_back(name() + ":up"); }
};
ENGINE_NO_METHODS(PressOnly)

// A row or button that clicks but leaves drags to what holds it.
struct Tapper : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    ENGINE_COMPONENT(Tapper, Component)
    void OnPointerDown(PointerEventData&) override { g_events.push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { g_events.push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { g_events.push_back(name() + ":click"); }
};
ENGINE_NO_METHODS(Tapper)

struct UpOnly : Component, IPointerUpHandler {
    ENGINE_COMPONENT(UpOnly, Component)
    void OnPointerUp(PointerEventData&) override { g_events.push_back(name() + ":up"); }
};
ENGINE_NO_METHODS(UpOnly)

using Events = std::vector<std::string>;

// Panels are placed in canvas units by centre and size, with canvas (0, 0) in the middle. Screen()
// turns such a point into the screen point that TestInput takes.
class UiPointerTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The list outlives each test, so events of the test before would otherwise show up in the
        // first comparison.
        g_events.clear();
    }
    // One press, moves and release through the hit test, a frame each.
    static void Gesture(std::vector<Vector2> points) {
        // The list needs at least one point, as front() on an empty vector is undefined. A single
        // point is pressed and released in place.
        TestInput::PointerDown(points.front());
        Runtime::Step(1);
        // Only the points between the first and the last are moves, so two points give a press and
        // a release without a move. Writing i + 1 < size() avoids size() - 1, which would wrap
        // around on an empty list.
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            TestInput::PointerMove(points[i]);
            Runtime::Step(1);
        }
        TestInput::PointerUp(points.back());
        Runtime::Step(1);
    }
    // Each call adds one more recorder, so an object can carry several.
    static Recorder* Listen(RectTransform* rt) { return rt->gameObject()->AddComponent<Recorder>(); }
};

TEST_F(UiPointerTest, PressAndReleaseOnOneButtonClicks) {
    auto* button = Panel("Button", canvasObj, {100, 0}, {200, 100});
    button->gameObject()->AddComponent<Tapper>();
    Panel("Label", button->gameObject(), {0, 0}, {100, 40});  // hits on the label bubble up
    // Both points lie on the label, which has no handlers, so the button hears them only through
    // its child.
    Gesture({Screen({100, 0}), Screen({110, 5})});
    EXPECT_EQ(g_events, (Events{"Button:down", "Button:up", "Button:click"}));

    // released elsewhere: up still arrives, no click
    g_events.clear();
    // The up goes to the object that took the press, wherever the pointer is by then. The click
    // also needs the release to be over that object.
    Gesture({Screen({100, 0}), Screen({-300, 0})});
    EXPECT_EQ(g_events, (Events{"Button:down", "Button:up"}));

    // pressed on nothing: nothing at all
    g_events.clear();
    Gesture({Screen({-400, 500}), Screen({100, 0})});
    EXPECT_TRUE(g_events.empty());
}

TEST_F(UiPointerTest, TheFirstHandlingObjectGetsTheEventOnAllItsHandlers) {
    // Outer encloses the button and listens too, yet it must stay silent: the search up the
    // parents ends at the first object that handles the event.
    auto* outer = Panel("Outer", canvasObj, {0, 0}, {600, 600});
    Listen(outer);
    auto* button = Panel("Button", outer->gameObject(), {0, 0}, {200, 100});
    Listen(button)->tag = "first";
    Listen(button)->tag = "second";
    auto* off = Listen(button);
    off->tag = "disabled";
    // Disabled after it was added, this recorder must not hear anything although its object does.
    off->enabled(false);
    Gesture({Screen({0, 0}), Screen({0, 0})});
    // Each event reaches both recorders before the next event is sent, so the list is grouped by
    // event and not by recorder.
    EXPECT_EQ(g_events, (Events{"first:down", "second:down", "first:up", "second:up", "first:click", "second:click"}));
}

TEST_F(UiPointerTest, UpGoesOnlyToAnObjectThatTookTheDown) {
    auto* closer = Panel("Closer", canvasObj, {-200, 0}, {100, 100});
    closer->gameObject()->AddComponent<PressOnly>();
    auto* deaf = Panel("Deaf", canvasObj, {200, 0}, {100, 100});
    deaf->gameObject()->AddComponent<UpOnly>();
    Gesture({Screen({-200, 0}), Screen({-200, 0})});
    // Deaf has a handler for up but none for down, so the press finds no taker there and the
    // release has nobody to go to. A "Deaf:up" in the list would show the rule broken.
    Gesture({Screen({200, 0}), Screen({200, 0})});
    EXPECT_EQ(g_events, (Events{"Closer:down", "Closer:up"}));
}

TEST_F(UiPointerTest, ADimBackgroundBlocksWhatLiesUnderIt) {
    auto* button = Panel("Button", canvasObj, {0, 0}, {200, 100});
    Listen(button);
    // Added after the button, the dim lies over it. It has no handlers, and the button is its
    // sibling rather than its parent, so a press that hits it does not reach the button.
    auto* dim = Panel("Dim", canvasObj, {0, 0}, {1080, 1920});
    Gesture({Screen({0, 0}), Screen({0, 0})});
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(EventSystem::Raycast(Screen({0, 0})), dim->gameObject());

    // a dim that takes no hits, or one that is hidden, lets the press through
    dim->gameObject()->GetComponent<Image>()->raycastTarget(false);
    Gesture({Screen({0, 0}), Screen({0, 0})});
    // Hits are switched on again before hiding, so the next gesture depends on the hidden state
    // alone.
    dim->gameObject()->GetComponent<Image>()->raycastTarget(true);
    dim->gameObject()->SetActive(false);
    Gesture({Screen({0, 0}), Screen({0, 0})});
    EXPECT_EQ(g_events, (Events{"Button:down", "Button:up", "Button:click", "Button:down", "Button:up", "Button:click"}));

    // moved before the button, the dim lies under it
    g_events.clear();
    dim->gameObject()->SetActive(true);
    // Among siblings the later one is on top, so the first place puts the dim under the button
    // without any other change.
    dim->gameObject()->transform().SetAsFirstSibling();
    Gesture({Screen({0, 0}), Screen({0, 0})});
    EXPECT_EQ(g_events, (Events{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(UiPointerTest, ACanvasWithAHigherSortingOrderIsOnTop) {
    Listen(Panel("Over", canvasObj, {0, 0}, {200, 200}));
    // Only the sorting order can put this canvas on top here, as place in the hierarchy alone
    // would favour the later one.
    canvas->sortingOrder(5);
    GameObject* later = CreateUIObject("Later");  // later in the hierarchy, yet under
    later->AddComponent<Canvas>();
    Listen(Panel("Under", later, {0, 0}, {200, 200}));
    Gesture({Screen({0, 0}), Screen({0, 0})});
    EXPECT_EQ(g_events, (Events{"Over:down", "Over:up", "Over:click"}));
}

// A list of buttons inside a scroll view that shows 300 of its 900 height.
class ScrollListTest : public UiPointerTest {
protected:
    void SetUp() override {
        UiPointerTest::SetUp();
        view = Panel("View", canvasObj, {0, 0}, {400, 300});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // With sideways scrolling off, only the y of the content is left to change.
        scroll->horizontal(false);
        content = Box("Content", view->gameObject(), {0, 0}, {400, 900});
        // Anchors and pivot at the top centre make anchoredPosition().y the distance scrolled: 0
        // shows the top, and 40 means the content has moved up by 40.
        content->anchorMin({0.5f, 1});
        content->anchorMax({0.5f, 1});
        content->pivot({0.5f, 1});
        content->anchoredPosition({0, 0});
        scroll->content(content);
        for (int i = 0; i < 9; ++i) {
            auto* row = Panel("Row" + std::to_string(i), content->gameObject(), {0, 0}, {400, 100});
            row->anchorMin({0.5f, 1});
            row->anchorMax({0.5f, 1});
            // Set after the anchors, because it is measured from them. The content's top is at
            // canvas y 150, so row 0 has its centre at 100, row 1 at 0 and row 3 at -200.
            row->anchoredPosition({0, -50.0f - 100.0f * static_cast<float>(i)});
            row->gameObject()->AddComponent<Tapper>();
        }
        // the view's top row sits at canvas y 100, the next at 0
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollListTest, ADragTakenByTheScrollViewCancelsTheClickButUpArrives) {
    // The move to 20 is far enough to start the drag but does not shift the content itself. The
    // move to 60 then shifts it by 60 - 20 = 40.
    Gesture({Screen({0, 0}), Screen({0, 20}), Screen({0, 60}), Screen({0, 60})});
    // Row1 lets go as the drag starts and gets no click; the content moves
    // with the pointer from where the drag started
    EXPECT_EQ(g_events, (Events{"Row1:down", "Row1:up"}));
    EXPECT_NEAR(content->anchoredPosition().y, 40, 1e-3f);
    // The scrollable way is 900 - 300 = 600, and the normalized position is 1 at the top, so 40
    // scrolled gives 1 - 40 / 600.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 40.0f / 600, 1e-4f);

    // a drag past the top is held at the top
    g_events.clear();
    // The content starts at 40 from the first gesture, which leaves Row1 between canvas y -10 and
    // 90, still under the press. The drag runs from -20 to -200, and 40 - 180 = -140 is held at 0.
    Gesture({Screen({0, 0}), Screen({0, -20}), Screen({0, -200}), Screen({0, -200})});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    EXPECT_EQ(g_events, (Events{"Row1:down", "Row1:up"}));
}

TEST_F(ScrollListTest, AMoveShortOfTheThresholdStillClicks) {
    // 9 units are too few to start a drag, where 20 were enough in the test above, so the row
    // keeps its press and gets the click.
    Gesture({Screen({0, 0}), Screen({0, 9}), Screen({0, 9})});
    EXPECT_EQ(g_events, (Events{"Row1:down", "Row1:up", "Row1:click"}));
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollListTest, RowsScrolledOutOfTheViewTakeNoHits) {
    auto* below = Panel("Below", canvasObj, {0, -250}, {400, 200});
    below->gameObject()->AddComponent<Tapper>();
    // Row3 would lie over this panel at the pressed point, so events from Below prove that the
    // view cuts off the row's hits and not just its picture.
    below->transform().SetAsFirstSibling();  // under the view
    // Row3 lies at canvas y -200, outside the view's bottom edge (-150)
    Gesture({Screen({0, -200}), Screen({0, -200})});
    EXPECT_EQ(g_events, (Events{"Below:down", "Below:up", "Below:click"}));
}

TEST_F(UiPointerTest, ReleaseOrderIsUpClickEndDrag) {
    auto* pad = Panel("Pad", canvasObj, {0, 0}, {600, 600});
    auto* rec = Listen(pad);
    // The move to 30 gives both begin and the first drag, the move to 40 the second drag. Unlike a
    // row in the scroll list, the pad takes press and drag itself, so the drag does not cancel its
    // click.
    Gesture({Screen({0, 0}), Screen({30, 0}), Screen({40, 0}), Screen({40, 0})});
    EXPECT_EQ(g_events, (Events{"Pad:down", "Pad:begin", "Pad:drag", "Pad:drag", "Pad:up", "Pad:click", "Pad:end"}));
    // what the handlers read
    EXPECT_EQ(rec->last.pressPosition, Screen({0, 0}));
    EXPECT_EQ(rec->last.position, Screen({40, 0}));
    EXPECT_EQ(rec->last.pressEventCamera, nullptr);
}

TEST_F(UiPointerTest, DragDeltaFollowsThePointer) {
    auto* pad = Panel("Pad", canvasObj, {0, 0}, {600, 600});
    auto* rec = Listen(pad);
    // Press and moves are queued without a step between them, so the one step below has to work
    // through all three.
    TestInput::PointerDown(Screen({0, 0}));
    TestInput::PointerMove(Screen({15, 5}));
    TestInput::PointerMove(Screen({20, 5}));
    Runtime::Step(1);  // several samples in one frame are routed in order
    // The delta counts from the sample before, 20 - 15 = 5, and not from the press, which would
    // give 20.
    EXPECT_EQ(rec->last.delta, (Vector2{5, 0}));
    EXPECT_TRUE(rec->last.dragging);
    TestInput::PointerUp(Screen({20, 5}));
    Runtime::Step(1);
    EXPECT_EQ(g_events.back(), "Pad:end");
}

// ------------------------------------------------------------ direct dispatch

TEST_F(UiPointerTest, PressAndClickByNameOrPath) {
    auto* panel = Box("Panel", canvasObj, {0, 0}, {600, 600});
    auto* ok = Panel("Ok", panel->gameObject(), {100, 0}, {100, 50});
    Listen(ok);
    auto* other = Panel("Ok", canvasObj, {-300, 0}, {100, 50});
    // Both objects are named "Ok", so the tag is what tells their events apart.
    Listen(other)->tag = "other";
    Panel("Dim", canvasObj, {0, 0}, {1080, 1920});  // direct dispatch ignores what covers the object

    EXPECT_TRUE(TestInput::Click("Panel/Ok"));
    EXPECT_EQ(g_events, (Events{"Ok:down", "Ok:up", "Ok:click"}));
    EXPECT_EQ(TestInput::ScreenPoint(ok->gameObject()), Screen({100, 0}));

    g_events.clear();
    EXPECT_TRUE(TestInput::Press("Ok"));  // the first shown one, depth first
    // The release names another object than the pressed one: the up still goes to the pressed
    // "Ok", no click follows, and the object released on hears nothing.
    EXPECT_TRUE(TestInput::Release(other->gameObject()));
    EXPECT_EQ(g_events, (Events{"Ok:down", "Ok:up"}));

    g_events.clear();
    // Hiding the parent hides its child as well. The bare name now finds the other "Ok", while the
    // path has no shown match left and fails with a log line.
    panel->gameObject()->SetActive(false);
    EXPECT_TRUE(TestInput::Click("Ok"));
    EXPECT_EQ(g_events, (Events{"other:down", "other:up", "other:click"}));
    EXPECT_FALSE(TestInput::Click("Panel/Ok"));
    // The click above has already released its own press, so there is none open for this call to
    // end.
    EXPECT_FALSE(TestInput::Release("Ok"));  // nothing pressed
    EXPECT_TRUE(Log::Contains("no shown object 'Panel/Ok'"));
}

// ------------------------------------------------------------ focus

TEST_F(UiPointerTest, AnInputFieldTakesTheFocusWhenPressedAndLosesItToAnotherPress) {
    auto* fieldRt = Panel("Name", canvasObj, {0, 200}, {400, 80});
    auto* field = fieldRt->gameObject()->AddComponent<InputField>();
    auto* shown = GameObject::Create("Text", fieldRt->gameObject())->AddComponent<Text>();
    auto* hint = GameObject::Create("Placeholder", fieldRt->gameObject())->AddComponent<Text>();
    hint->text("enter a name");
    field->textComponent(shown);
    field->placeholder(hint);
    std::vector<std::string> heard;
    field->onSelect().AddListener([&](std::string s) { heard.push_back("select:" + s); });
    field->onEndEdit().AddListener([&](std::string s) { heard.push_back("end:" + s); });
    field->onDeselect().AddListener([&](std::string s) { heard.push_back("deselect:" + s); });
    // This panel has no handlers, yet a press on it is enough to take the focus from the field.
    Panel("Elsewhere", canvasObj, {0, -400}, {400, 80});
    EXPECT_TRUE(hint->enabled());

    Gesture({Screen({0, 200}), Screen({0, 200})});
    EXPECT_TRUE(field->isFocused());
    // Text set from code reaches the text component at once, and the placeholder shows only while
    // the text is empty.
    field->text("hero");
    EXPECT_EQ(shown->text(), "hero");
    EXPECT_FALSE(hint->enabled());
    Gesture({Screen({0, 200}), Screen({0, 200})});  // pressing it again keeps the focus
    Gesture({Screen({0, -400}), Screen({0, -400})});
    EXPECT_FALSE(field->isFocused());
    // A single "select:" shows that the second press did not select again. The end of the edit is
    // told before the deselect, and both carry the final text.
    EXPECT_EQ(heard, (std::vector<std::string>{"select:", "end:hero", "deselect:hero"}));

    // hiding a focused field ends the edit too
    field->ActivateInputField();
    fieldRt->gameObject()->SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(heard.back(), "deselect:hero");
    // The event system must let go of the hidden object as well, or it would still count as
    // selected.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(UiPointerTest, ASliderFollowsThePointerAcrossItsRect) {
    auto* rt = Panel("Slider", canvasObj, {0, 0}, {400, 40});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged().AddListener([&](float v) { heard.push_back(v); });
    // The rect runs from x -200 to 200, so the value is (x + 200) / 400: -100 gives 0.25 at the
    // press, 100 gives 0.75, and 500 is held at 1. The release repeats the last value and is not
    // told again.
    Gesture({Screen({-100, 0}), Screen({100, 0}), Screen({500, 0}), Screen({500, 0})});
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

}  // namespace
