// Controls, scene events, raw input and the dump of the shown tree.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/TestInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UnityEvent.h"
#include "tests/engine/UiFixture.h"

using namespace engine;

namespace {

// Draws its stored text framed, as a translating text control would.
struct FramedText : Text {
    ENGINE_COMPONENT(FramedText, Text)
    std::string text() const override { return "[" + Text::text() + "]"; }
    // The setter changes the text before storing it and the getter frames it on the way out, so
    // the value set, the value stored and the value drawn all differ: "gold" is stored as "gold!"
    // and read as "[gold!]".
    void text(const std::string& v) override { Text::text(v + "!"); }
};
ENGINE_NO_METHODS(FramedText)

std::vector<std::string> g_calls;

// Writes its calls to g_calls, prefixed with the name its object has at the moment of the call.
// Tests can therefore tell two targets apart, or a clone from its template, by comparing strings.
struct Target : Component {
    ENGINE_COMPONENT(Target, Component)
    void Ping() { g_calls.push_back(name() + ":Ping"); }
    // The float is logged as whole hundredths, cut toward zero, so that the expected strings stay
    // exact: 0.5 becomes "50" and 0.25 becomes "25".
    void Take(float v) { g_calls.push_back(name() + ":Take " + std::to_string(static_cast<int>(v * 100))); }
    void Say(std::string s) { g_calls.push_back(name() + ":Say " + s); }
};
// Listeners name their operation by string, so a method has to be listed here to be reachable from
// AddPersistentListener. A name that is not listed, such as "Missing" below, ends in a log line
// and no call.
ENGINE_METHODS(Target, ENGINE_METHOD(Target, Ping), ENGINE_METHOD(Target, Take), ENGINE_METHOD(Target, Say))

struct Holder : Component {
    // The event is a plain member of the component, so cloning a Holder has to bring its listeners
    // along. ACloneCallsIntoItsOwnCopy depends on that.
    ENGINE_COMPONENT(Holder, Component)
    UnityEvent<> onFire;
};
ENGINE_NO_METHODS(Holder)

class UiControlsTest : public uitest::UiFixture {
protected:
    // g_calls is a global and outlives a single test, so it is emptied here; otherwise calls
    // logged by an earlier test would show up in the next comparison.
    void SetUp() override {
        UiFixture::SetUp();
        g_calls.clear();
    }
};

// Text is written and read through a Text pointer on purpose: the overrides must be reached by
// virtual dispatch, since measuring and dumping know nothing of FramedText.
TEST_F(UiControlsTest, TheDrawnTextIsTheVirtualGettersResult) {
    auto* label = Box("Label", canvasObj, {0, 0}, {300, 50});
    auto* t = label->gameObject()->AddComponent<FramedText>();
    Text* base = t;
    base->text("gold");
    EXPECT_EQ(base->text(), "[gold!]");
    base->fontSize(20);
    // "[gold!]" has 7 narrow characters of 10 units each at size 20, which makes 70. Measuring the
    // stored "gold!" instead would give 50.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 7 * 10);  // measured as drawn
    EXPECT_NE(TestInput::DumpShown().find("Label \"[gold!]\""), std::string::npos);
}

// Without real fonts a narrow character is half the font size wide and a Hangul one the full size,
// so at size 20 "a가" is 10 + 20 = 30. Known tags take no width when rich text is on; with it off,
// the 9 characters of "<b>ab</b>" count in full, giving 90. Over several lines the widest one
// decides: "abcd\nab" is 40.
TEST_F(UiControlsTest, HeadlessTextMetrics) {
    struct Case {
        const char* text;
        bool rich;
        float width;
    } cases[] = {
        {"abc", true, 30},
        {"가나", true, 40},
        {"a가", true, 30},
        {"<color=#ff0000>ab</color>", true, 20},
        {"<b>ab</b>", false, 90},
        {"<blink>", true, 70},  // not a rich-text tag: drawn as it stands
        {"abcd\nab", true, 40},
        {"", true, 0},
    };
    for (auto c : cases) EXPECT_FLOAT_EQ(Text::MeasureWidth(c.text, 20, c.rich), c.width) << c.text;
}

TEST_F(UiControlsTest, OutlineAndTextSettingsKeepWhatIsSet) {
    auto* g = Box("Label", canvasObj, {0, 0}, {100, 40})->gameObject();
    auto* t = g->AddComponent<Text>();
    t->font("Fonts/NotoSansCJKkr-Bold");
    t->horizontalOverflow(HorizontalWrapMode::Overflow);
    t->verticalOverflow(VerticalWrapMode::Overflow);
    t->resizeTextForBestFit(true);
    t->alignment(TextAnchor::MiddleCenter);
    auto* o1 = g->AddComponent<Outline>();
    o1->effectColor({0, 0, 0, 1});
    o1->effectDistance({2, 1});
    // A second Outline on the same object is a component of its own and does not replace the
    // first. It is left untouched so that the default colour, black at half alpha, can be read
    // from it below.
    g->AddComponent<Outline>();
    EXPECT_EQ(g->GetComponents<Outline>().size(), 2u);
    EXPECT_EQ(g->GetComponent<Outline>()->effectDistance(), (Vector2{2, 1}));
    EXPECT_EQ(g->GetComponents<Outline>()[1]->effectColor(), (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(t->font(), "Fonts/NotoSansCJKkr-Bold");
    EXPECT_TRUE(t->supportRichText());
    EXPECT_TRUE(t->raycastTarget());
    EXPECT_EQ(t->color(), Color::white());
}

TEST_F(UiControlsTest, FillAmountIsClamped) {
    auto* img = Box("Bar", canvasObj, {0, 0}, {100, 10})->gameObject()->AddComponent<Image>();
    img->type(Image::Type::Filled);
    img->fillMethod(Image::FillMethod::Horizontal);
    img->fillOrigin(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in, out;
    } cases[] = {{0.3f, 0.3f}, {-0.5f, 0}, {1.7f, 1}, {1, 1}, {0, 0}, {nan, 0}};
    // NaN is the case that a pair of plain comparisons would let through. It must come out as 0,
    // and EXPECT_FLOAT_EQ would fail if NaN were stored, because NaN equals nothing.
    for (auto c : cases) {
        img->fillAmount(c.in);
        EXPECT_FLOAT_EQ(img->fillAmount(), c.out) << c.in;
    }
    EXPECT_EQ(img->fillOrigin(), 1);
}

TEST_F(UiControlsTest, NativeSizeIsTheSpritesPixelSize) {
    auto* rt = Box("Icon", canvasObj, {0, 0}, {10, 10});
    // With the anchors apart, sizeDelta is an addition to the parent's share and not a size.
    // SetNativeSize must bring them together, or 64 x 48 would be added to the stretched box.
    rt->anchorMax({1, 1});  // stretched: native size closes the anchors
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetNativeSize();  // no sprite: nothing changes
    EXPECT_EQ(rt->sizeDelta(), (Vector2{10, 10}));
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Grade1";
    sprite->rect = {32, 0, 64, 48};
    sprite->size = {64, 48};
    img->sprite(sprite);
    img->SetNativeSize();
    EXPECT_EQ(rt->rect().size(), (Vector2{64, 48}));
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
}

TEST_F(UiControlsTest, SliderAndDropdownKeepTheirRanges) {
    auto* slider = Box("Slider", canvasObj, {0, 0}, {100, 10})->gameObject()->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged().AddListener([&](float v) { heard.push_back(v); });
    slider->value(0.4f);
    slider->value(0.4f);  // no change, no event
    // The default range is 0 to 1, so 3 is stored and reported as 1, and -1 as 0. Listeners hear
    // the clamped value, and the four writes give three events.
    slider->value(3);
    slider->value(-1);
    EXPECT_EQ(heard, (std::vector<float>{0.4f, 1, 0}));

    auto* dd = Box("Use", canvasObj, {0, 0}, {100, 10})->gameObject()->AddComponent<Dropdown>();
    dd->value(2);
    EXPECT_EQ(dd->value(), 0);  // no options yet
    dd->options({"off", "on", "locked"});
    dd->value(2);
    EXPECT_EQ(dd->value(), 2);
    // Index 7 is past the three options, so the value stays on the last one, 2. Shrinking the list
    // to one entry then has to pull the value back to 0, or it would point outside the options.
    dd->value(7);
    EXPECT_EQ(dd->value(), 2);
    dd->options({"off"});
    EXPECT_EQ(dd->value(), 0);
}

// ------------------------------------------------------------ scene events

TEST_F(UiControlsTest, SceneEventsRunInOrderAndSkipDeadTargets) {
    auto* a = GameObject::Create("A")->AddComponent<Target>();
    auto* b = GameObject::Create("B")->AddComponent<Target>();
    UnityEvent<float> ev;
    ev.AddPersistentListener(a, "Take");
    ev.AddListener([](float v) { g_calls.push_back("lambda " + std::to_string(static_cast<int>(v * 100))); });
    // The argument is fixed at registration, so Say gets "hi" whatever float the event is invoked
    // with.
    ev.AddPersistentListener(b, "Say", std::string("hi"));
    ev.AddPersistentListener(b->gameObject(), "Ping");  // to every component of the object
    ev.AddListener(b, [](float) { g_calls.push_back("owned by B"); });
    ev.AddPersistentListener(a, "Missing");
    ev.Invoke(0.5f);
    // Persistent and code-made listeners run in one shared order, the order of adding. The missing
    // operation adds no entry and does not stop the invocation.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Take 50", "lambda 50", "B:Say hi", "B:Ping", "owned by B"}));
    EXPECT_TRUE(Log::Contains("Target has no operation 'Missing'"));

    g_calls.clear();
    Destroy(b->gameObject());
    ev.RemoveAllListeners();  // code-made ones go, the scene's stay
    ev.Invoke(0.25f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Take 25"}));
    // The count covers the registered entries, not the callable ones: Take, Say, Ping and Missing
    // make 4, although the object behind Say and Ping is destroyed.
    EXPECT_EQ(ev.GetPersistentEventCount(), 4);
}

TEST_F(UiControlsTest, ACloneCallsIntoItsOwnCopy) {
    auto tmpl = BuildTemplate("Button", [](GameObject& root) {
        auto* h = root.AddComponent<Holder>();
        auto* t = GameObject::Create("Inner", &root)->AddComponent<Target>();
        h->onFire.AddPersistentListener(t, "Ping");
    });
    GameObject* copy = Instantiate(*tmpl);
    // Renaming the clone's child tells the two targets apart. If the listener still pointed into
    // the template, the log would read "Inner:Ping".
    copy->transform().GetChild(0)->gameObject()->name("Copied");
    copy->GetComponent<Holder>()->onFire.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Copied:Ping"}));
}

// ------------------------------------------------------------ raw input

TEST_F(UiControlsTest, RawInputIsSeenDuringTheNextFrame) {
    Input::SetMousePosition({10, 20});
    Input::PressMouseButton(1);
    Input::ScrollWheel(0.5f);
    Input::SetTouches({{100, 100}, {200, 100}});
    // Input set between frames is held back until the next step, so that a whole frame sees one
    // consistent state.
    EXPECT_FALSE(Input::GetMouseButton(1));
    Runtime::Step(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    // Touches are matched by their place in the list, and the delta is the new position minus the
    // previous frame's: 90 - 100 = -10 for the first, 220 - 200 = 20 for the second.
    Input::SetTouches({{90, 100}, {220, 100}});
    Runtime::Step(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));  // held
    // The wheel value lasts a single frame, like the Down and Up flags, while the held state of
    // the button carries on.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{-10, 0}));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{20, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_THROW(Input::GetTouch(2), GameError);

    Input::ReleaseMouseButton(1);
    Input::SetTouches({});
    Runtime::Step(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);
    Runtime::Step(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(1));

    TestInput::Escape();
    Runtime::Step(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

// ------------------------------------------------------------ dump

TEST_F(UiControlsTest, TheDumpShowsActiveObjectsWithTheirTexts) {
    auto* window = Box("Window", canvasObj, {0, 0}, {400, 300})->gameObject();
    Box("Title", window, {0, 100}, {300, 50})->gameObject()->AddComponent<Text>()->text("Line one\nand \"two\"");
    auto* hidden = Box("Hidden", window, {0, 0}, {10, 10})->gameObject();
    Box("Inside", hidden, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>()->text("never");
    // Hiding the parent removes its whole subtree from the dump, including "Inside", which is
    // itself still active.
    hidden->SetActive(false);
    auto* off = Box("Quiet", window, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
    off->text("disabled");
    off->enabled(false);
    // Each level indents by two spaces, and line breaks and quotes are escaped so that an object
    // stays on one line. "Quiet" is listed without text because only its Text component is
    // disabled, not the object.
    EXPECT_EQ(TestInput::DumpShown(), "Canvas\n  Window\n    Title \"Line one\\nand \\\"two\\\"\"\n    Quiet\n");
}

}  // namespace
