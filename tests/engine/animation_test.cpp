// Legacy animation: curve evaluation, clips read from JSON, clips writing
// transforms and component fields by name, events at their time, and the
// player's play, stop, rewind, wrap, inactive and time-scale rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Manifests.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

int g_marks = 0;  // outlives a show destroyed by its own event

// A show driver: fields a clip animates and operations its events call.
struct Show : Component {
    ENGINE_COMPONENT(Show, Component)
    ENGINE_ANIMATED_FIELDS(Show)
public:
    // Starts at -1, a value the clip never writes, so reading 0 after the first frame proves that
    // the curve was applied.
    int Ani = -1;
    bool m_Hero = false;
    float m_Size = 0;
    std::vector<std::string> calls;
    std::vector<float> times;
    bool stopOnMark = false;
    bool destroyOnMark = false;
    bool hideOnMark = false;

    // Bound to clip events by its name. It records first and acts afterwards, because the flags
    // may stop, hide or destroy the very object it runs on. It looks up the state called "show",
    // and the lookup gives null for an unknown name, so a clip that calls Mark needs a state of
    // that name on the same object.
    void Mark(int n) {
        ++g_marks;
        calls.push_back("Mark:" + std::to_string(n));
        times.push_back(GetComponent<Animation>()->operator[]("show")->time);
        if (stopOnMark) GetComponent<Animation>()->Stop();
        if (destroyOnMark) Destroy(gameObject());
        if (hideOnMark) gameObject()->SetActive(false);
    }
    // The argument is scaled by ten and cut to a whole number to give a stable string: 0.5 becomes
    // "OnEnd:5".
    void OnEnd(float f) { calls.push_back("OnEnd:" + std::to_string(static_cast<int>(f * 10))); }
    void Named(std::string s) { calls.push_back("Named:" + s); }
};
// Clip events and curves hold plain strings, so a method or field has to be listed here to be
// found by name. The three methods take an int, a float and a string, one for each kind of event
// argument used in these tests.
ENGINE_METHODS(Show, ENGINE_METHOD(Show, Mark), ENGINE_METHOD(Show, OnEnd), ENGINE_METHOD(Show, Named))
ENGINE_FIELDS(Show, ENGINE_FIELD(Show, Ani), ENGINE_FIELD(Show, m_Hero), ENGINE_FIELD(Show, m_Size))

// A panel the way a UI module adds its own properties through the registry.
struct Panel : Component {
    // Unlike Show, it lists no animated fields. Its properties become known to clips when a test
    // registers accessors for them.
    ENGINE_COMPONENT(Panel, Component)
public:
    Vector2 anchored;
    Color color = Color::white();
};
ENGINE_NO_METHODS(Panel)

constexpr float kDt = static_cast<float>(Time::kFrame);

// Ani steps 0 -> 2 at 0.4 s; m_Hero on from 0.2 s; the object grows 1 -> 2
// over 1 s; the child "Body" rises 0 -> 10 over 1 s; Mark(7) at 0.45 s and
// OnEnd(0.5) at the end.
std::shared_ptr<AnimationClip> ShowClip(WrapMode wrap = WrapMode::Once) {
    // The events are written latest first on purpose, so that the parse test can see them sorted
    // by time. The boolean m_Hero is keyed with the numbers 0 and 1.
    std::string err;
    auto clip = manifests::ParseClip(R"({
        "length": 1.0,
        "curves": [
          {"type": "Show", "property": "Ani", "interpolation": "constant", "keys": [[0, 0], [0.4, 2], [1, 2]]},
          {"type": "Show", "property": "m_Hero", "interpolation": "constant", "keys": [[0, 0], [0.2, 1]]},
          {"type": "Show", "property": "m_Size", "interpolation": "linear", "keys": [[0, 0], [1, 100]]},
          {"type": "Transform", "property": "m_LocalScale.x", "interpolation": "linear", "keys": [[0, 1], [1, 2]]},
          {"path": "Body", "type": "Transform", "property": "m_LocalPosition.y", "interpolation": "linear",
           "keys": [[0, 0], [1, 10]]}
        ],
        "events": [{"time": 1.0, "function": "OnEnd", "float": 0.5}, {"time": 0.45, "function": "Mark", "int": 7}]
    })",
                                     "show", &err);
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value. On a parse error the caller gets a null clip along with the recorded failure.
    EXPECT_TRUE(clip) << err;
    if (clip) clip->wrapMode = wrap;
    return clip;
}

// Builds "Boss" with a child "Body", and puts Show and the player on the parent. Curves without a
// path then reach Boss, the "Body" path reaches the child, and events find Show's methods. No clip
// is added here, so each test chooses its own clip and wrap mode.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::Clear();
        obj = GameObject::Create("Boss");
        GameObject::Create("Body", obj);
        show = obj->AddComponent<Show>();
        anim = obj->AddComponent<Animation>();
    }
    void TearDown() override { Runtime::Reset(); }

    float Body() { return obj->transform().Find("Body")->localPosition().y; }

    GameObject* obj = nullptr;
    Show* show = nullptr;
    Animation* anim = nullptr;
};

TEST(AnimationCurveTest, EvaluatesKeysTangentsAndSteps) {
    // Keys without tangents are flat at both ends, which gives an ease. At a quarter of the way 3
    // * 0.0625 - 2 * 0.015625 = 0.15625, where a straight line would give 0.25.
    AnimationCurve ease({Keyframe(0, 0), Keyframe(1, 1)});
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    // The segment uses the fourth argument of its first key and the third of its second key. Both
    // are 1, the slope from (0, 0) to (1, 1), so the curve falls on the line and 0.3 gives 0.3.
    AnimationCurve sloped({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 0)});  // tangents of a straight line
    AnimationCurve steps({Keyframe(0, 3), Keyframe(1, 5), Keyframe(2, 9)});
    steps.MakeConstant();
    AnimationCurve one({Keyframe(0.5f, 7)});
    AnimationCurve none;
    AnimationCurve unsorted;
    unsorted.AddKey(Keyframe(1, 10));
    unsorted.AddKey(Keyframe(0, 0));
    unsorted.AddKey(Keyframe(1, 20));  // same time: replaces
    // Halfway between the keys the value is 10, half of the replacing key's 20. Had the first key
    // at time 1 stayed, it would be 5, and length() would not be 2.
    unsorted.MakeLinear();

    struct Case {
        const char* what;
        const AnimationCurve* curve;
        float t, want;
    } cases[] = {
        {"ease midpoint", &ease, 0.5f, 0.5f},
        {"ease quarter (3s^2 - 2s^3)", &ease, 0.25f, 0.15625f},
        {"before the first key", &ease, -3, 0},
        {"after the last key", &ease, 9, 1},
        {"linear", &line, 0.5f, 1},
        {"linear at a key", &line, 2, 4},
        {"tangents of a line", &sloped, 0.3f, 0.3f},
        {"step holds the earlier key", &steps, 0.99f, 3},
        {"step at a key", &steps, 1, 5},
        {"step in the last segment", &steps, 1.5f, 5},
        {"one key", &one, 0, 7},
        {"no keys", &none, 1, 0},
        {"keys added out of order", &unsorted, 0.5f, 10},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.want, 1e-5f) << c.what;
    EXPECT_EQ(unsorted.length(), 2);
    EXPECT_EQ(steps.EndTime(), 2);
}

// Each row carries one fault, and the reason is a fragment of the message expected for it.
// Matching a fragment leaves the rest of the wording free to change.
TEST(AnimationClipParseTest, RefusesMalformedClipsWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {"not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"curves": [{"type": "Transform", "property": "m_LocalScale.x", "keys": [[0]]}]})", "a key is"},
        {R"({"curves": [{"type": "Transform", "property": "m_LocalScale.x", "keys": []}]})", "\"keys\""},
        {R"({"curves": [{"property": "m_LocalScale.x", "keys": [[0, 1]]}]})", "\"type\" is missing"},
        {R"({"curves": [{"type": "T", "property": "p", "interpolation": "cubic", "keys": [[0, 1]]}]})", "cubic"},
        {R"({"curves": [{"path": 3, "type": "T", "property": "p", "keys": [[0, 1]]}]})", "\"path\""},
        {R"({"events": [{"time": 0.1, "function": "F", "int": 1, "float": 2}]})", "more than one argument"},
        {R"({"events": [{"time": -1, "function": "F"}]})", "\"time\""},
        {R"({"events": [{"time": 0.1, "function": "F", "int": 99999999999}]})", "out of range"},
        {R"({"events": [{"time": 0.1}]})", "\"function\" is missing"},
        {R"({"length": -2})", "\"length\""},
        {R"({"wrapMode": "Bounce"})", "Bounce"},
    };
    for (const auto& c : cases) {
        std::string err;
        // A refusal has two parts: no clip comes back, and err names the cause. Checking the text
        // as well makes sure the row failed for its own fault and not for another one.
        EXPECT_EQ(manifests::ParseClip(c.json, "bad", &err), nullptr) << c.json;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.json << " -> " << err;
    }

    auto clip = ShowClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "show");
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].functionName, "Mark");  // kept in time order
    // std::get throws when the variant holds another type, so this line and the next also check
    // that "int" and "float" arguments keep their types.
    EXPECT_EQ(std::get<int>(clip->events[0].arg), 7);
    EXPECT_EQ(std::get<float>(clip->events[1].arg), 0.5f);
    // without a length the clip lasts to its last key
    auto bare = manifests::ParseClip(R"({"curves": [{"type": "T", "property": "p", "keys": [[0, 1], [0.7, 2]]}]})", "b");
    // The error pointer is left out here, so it is optional for callers that don't need the
    // reason.
    ASSERT_TRUE(bare);
    EXPECT_FLOAT_EQ(bare->length, 0.7f);
}

// Follows one play frame by frame. The first step shows time 0 and each later one adds 1/30 s, so
// after n steps the clip stands at (n - 1) / 30 s. The step counts below all rest on this.
TEST_F(AnimationTest, ClipWritesFieldsAndTransformsAndFiresEventsAtTheirTime) {
    anim->AddClip(ShowClip(), "show");
    ASSERT_TRUE(anim->Play("show"));
    // the first frame shows the start of the clip
    Runtime::Step(1);
    EXPECT_EQ(show->Ani, 0);
    EXPECT_FALSE(show->m_Hero);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1);

    // 0.3 s in: the flag is on, Ani not yet stepped
    Runtime::Step(9);
    // Ten steps so far put the clip at 9/30 = 0.3 s. The linear curves give 100 * 0.3 = 30 for the
    // size, 1.3 for the scale and 3 for the child's height.
    EXPECT_NEAR((*anim)["show"]->time, 9 * kDt, 1e-5f);
    EXPECT_TRUE(show->m_Hero);
    EXPECT_EQ(show->Ani, 0);
    EXPECT_NEAR(show->m_Size, 30, 1e-3f);
    EXPECT_NEAR(obj->transform().localScale().x, 1.3f, 1e-5f);
    EXPECT_NEAR(Body(), 3, 1e-4f);
    EXPECT_TRUE(show->calls.empty());

    // 0.4333 s: Ani stepped to 2; the event at 0.45 not yet
    Runtime::Step(4);
    EXPECT_EQ(show->Ani, 2);
    EXPECT_TRUE(show->calls.empty());
    // 0.4667 s: the event fired in the frame that crossed its time, once
    Runtime::Step(1);
    ASSERT_EQ(show->calls, std::vector<std::string>{"Mark:7"});
    // The handler sees the time of the frame, 14/30 = 0.4667 s, and not the event's own 0.45 s.
    EXPECT_NEAR(show->times[0], 14 * kDt, 1e-5f);

    // the end: the last pose exactly, the end event, then no longer playing
    EXPECT_TRUE(Runtime::RunUntil([&] { return !anim->isPlaying(); }, 40));
    EXPECT_EQ(show->calls, (std::vector<std::string>{"Mark:7", "OnEnd:5"}));
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(Body(), 10);
    EXPECT_FLOAT_EQ(show->m_Size, 100);
    // The time goes back to 0 but the pose does not: the values checked above are still those of
    // the last key.
    EXPECT_EQ((*anim)["show"]->time, 0);  // rewound by the end
    // Every curve and event found its target, since a missing one would have been logged.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(AnimationTest, PlayStopRewindAndIsPlaying) {
    auto clip = ShowClip();
    anim->AddClip(clip, "show");
    // A separate object with the same curves, so that its name can be changed further down without
    // touching the first clip. A state goes by the name given to AddClip, not by the clip's own
    // name, which is still "show" in both.
    auto other = std::make_shared<AnimationClip>(*clip);
    anim->AddClip(other, "other");
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_EQ(anim->GetClip("other"), other);
    EXPECT_EQ(anim->GetClip("none"), nullptr);
    EXPECT_EQ(anim->operator[]("none"), nullptr);

    // an unknown name is refused and logged
    EXPECT_FALSE(anim->Play("none"));
    EXPECT_TRUE(Log::Contains("no clip 'none'"));
    EXPECT_FALSE(anim->isPlaying());
    // no default clip
    EXPECT_FALSE(anim->Play());

    anim->Play("show");
    Runtime::Step(6);
    const float t = (*anim)["show"]->time;
    EXPECT_GT(t, 0);
    // playing it again goes on from where it is
    anim->Play("show");
    // One frame later the time has grown by one frame. A fresh start would have shown time 0
    // instead.
    Runtime::Step(1);
    EXPECT_NEAR((*anim)["show"]->time, t + kDt, 1e-5f);

    // another clip stops the first
    anim->Play("other");
    EXPECT_FALSE(anim->IsPlaying("show"));
    EXPECT_TRUE(anim->IsPlaying("other"));
    // Switching clips rewinds the one left behind, so a later Play("show") begins at its start.
    EXPECT_EQ((*anim)["show"]->time, 0);

    // stop: nothing plays, the pose stays
    Runtime::Step(10);
    // Ten steps into the second clip, about 1.3. The exact comparison after Stop() shows that
    // nothing writes the transform any more.
    const float scale = obj->transform().localScale().x;
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    Runtime::Step(5);
    EXPECT_EQ(obj->transform().localScale().x, scale);
    // The count is shared by all players, so it also shows that no other player is left running.
    EXPECT_EQ(Animation::PlayingCount(), 0);

    // rewind while playing starts again from 0 and fires what is due there
    anim->Play("show");
    // Twenty steps reach 19/30 = 0.633 s, past the mark at 0.45 s but before the end event.
    Runtime::Step(20);
    ASSERT_EQ(show->calls, std::vector<std::string>{"Mark:7"});
    anim->Rewind();
    Runtime::Step(1);
    EXPECT_EQ((*anim)["show"]->time, 0);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1);
    // The step above showed time 0, and fourteen more reach 14/30 s, the first frame past 0.45 s.
    // The rewind has made the event due again.
    Runtime::Step(14);
    EXPECT_EQ(show->calls, (std::vector<std::string>{"Mark:7", "Mark:7"}));

    // an event at the start fires once per play, and again after a rewind
    auto start = manifests::ParseClip(
        R"({"length": 0.5, "events": [{"time": 0, "function": "Named", "string": "go"}]})", "start");
    // An event at time 0 has no earlier frame from which its time could be crossed, so the first
    // frame of a play has to fire it itself.
    ASSERT_TRUE(start);
    anim->AddClip(start, "start");
    show->calls.clear();
    anim->Play("start");
    Runtime::Step(5);
    EXPECT_EQ(show->calls, std::vector<std::string>{"Named:go"});
    anim->Rewind("start");
    Runtime::Step(5);
    EXPECT_EQ(show->calls, (std::vector<std::string>{"Named:go", "Named:go"}));

    // the default clip plays under its own name
    anim->Stop();
    anim->clip = other;
    // Renamed after it became the default clip and before Play(), which shows that the name is
    // read when play starts. The state added earlier as "other" is a different one.
    other->name = "idle";
    EXPECT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("idle"));
}

TEST_F(AnimationTest, WrapModesLoopAndClamp) {
    anim->AddClip(ShowClip(WrapMode::Loop), "show");
    anim->Play("show");
    // The extra step shows time 0, and the 75 that follow make 2.5 s. Marks fall due at 0.45, 1.45
    // and 2.45 s and end events at 1 and 2 s, which gives the five calls below.
    Runtime::Step(1 + 75);  // 2.5 s: two whole cycles and a half
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(show->calls, (std::vector<std::string>{"Mark:7", "OnEnd:5", "Mark:7", "OnEnd:5", "Mark:7"}));
    // Half of the third cycle is done, so the scale is halfway from 1 to 2.
    EXPECT_NEAR(obj->transform().localScale().x, 1.5f, 1e-3f);

    anim->AddClip(ShowClip(WrapMode::ClampForever), "show");  // replaces and stops
    EXPECT_FALSE(anim->isPlaying());
    show->calls.clear();
    anim->Play("show");
    // Sixty steps reach 59/30 = 1.97 s, almost twice the length. The pose is held at the last key
    // and the player still counts as playing, but the end event is not repeated.
    Runtime::Step(60);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 2);
    EXPECT_EQ(show->calls, (std::vector<std::string>{"Mark:7", "OnEnd:5"}));  // once
}

TEST_F(AnimationTest, WaitsOnInactiveObjectsAndFollowsTheTimeScale) {
    anim->AddClip(ShowClip(), "show");
    anim->Play("show");
    Runtime::Step(7);
    const float t = (*anim)["show"]->time;

    obj->SetActive(false);
    Runtime::Step(10);
    EXPECT_EQ((*anim)["show"]->time, t);
    // The two answers differ on purpose: PlayingCount() leaves out a player on an inactive object,
    // while isPlaying() still says that it has a clip to go on with.
    EXPECT_EQ(Animation::PlayingCount(), 0);  // not even looked at
    EXPECT_TRUE(anim->isPlaying());
    obj->SetActive(true);
    Runtime::Step(1);
    // The ten hidden frames are not made up for; the clip goes on from where it stopped, one frame
    // further.
    EXPECT_NEAR((*anim)["show"]->time, t + kDt, 1e-5f);

    anim->enabled(false);
    Runtime::Step(5);
    // Disabling the component holds the time in the same way as hiding the object, and again
    // nothing is lost.
    EXPECT_NEAR((*anim)["show"]->time, t + kDt, 1e-5f);
    anim->enabled(true);

    // played while hidden: starts once shown
    anim->Stop();
    obj->SetActive(false);
    anim->Play("show");
    Runtime::Step(3);
    EXPECT_EQ((*anim)["show"]->time, 0);
    obj->SetActive(true);
    // The first of the two frames shows time 0 and the second moves on by one frame, just as if
    // Play() had been called after showing the object.
    Runtime::Step(2);
    EXPECT_NEAR((*anim)["show"]->time, kDt, 1e-5f);

    // half speed game time, then a paused game
    Time::timeScale(0.5f);
    Runtime::Step(1);  // the new scale takes effect from this frame
    const float before = (*anim)["show"]->time;
    Runtime::Step(10);
    // Ten frames at half speed add 10 / 30 * 0.5 = 0.167 s of clip time.
    EXPECT_NEAR((*anim)["show"]->time - before, 10 * kDt * 0.5f, 1e-4f);
    Time::timeScale(0);
    Runtime::Step(1);
    // Read after one step at scale 0, so that the comparison covers just the frames in which the
    // zero scale is in force.
    const float paused = (*anim)["show"]->time;
    Runtime::Step(30);
    EXPECT_EQ((*anim)["show"]->time, paused);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimationTest, EventsMayStopHideOrDestroyTheirAnimation) {
    anim->AddClip(ShowClip(), "show");

    show->stopOnMark = true;
    anim->Play("show");
    // Thirty steps reach 29/30 s at most, short of the clip's end, so the player being idle
    // afterwards is the work of Stop() and not of the clip running out.
    Runtime::Step(30);
    EXPECT_EQ(show->calls, std::vector<std::string>{"Mark:7"});
    EXPECT_FALSE(anim->isPlaying());

    show->stopOnMark = false;
    show->hideOnMark = true;
    show->calls.clear();
    anim->Play("show");
    // Forty steps would run past the end at 1 s. The missing "OnEnd:5" shows that hiding the
    // object froze the clip in the frame of the mark.
    Runtime::Step(40);
    EXPECT_EQ(show->calls, std::vector<std::string>{"Mark:7"});
    EXPECT_TRUE(anim->isPlaying());  // waits until shown again

    show->hideOnMark = false;
    obj->SetActive(true);
    // The clip goes on from 14/30 s, so 16 more frames bring the end event. The mark is already
    // behind it and does not fire again.
    Runtime::Step(40);
    EXPECT_EQ(show->calls, (std::vector<std::string>{"Mark:7", "OnEnd:5"}));

    show->destroyOnMark = true;
    // The plays above raised the count as well. From here on the global is the evidence, because
    // show is destroyed with its object and its call list can't be read.
    g_marks = 0;
    // The handle turns empty when the component is destroyed, whereas the raw pointers obj, show
    // and anim must not be used after the steps below.
    Handle<Animation> h(anim);
    anim->Play("show");
    Runtime::Step(40);
    EXPECT_FALSE(h);
    EXPECT_EQ(g_marks, 1);
    EXPECT_EQ(Animation::PlayingCount(), 0);
}

TEST_F(AnimationTest, MissingTargetsAndReceiversAreLoggedNotFatal) {
    std::string err;
    auto clip = manifests::ParseClip(R"({
        "curves": [
          {"path": "Nowhere", "type": "Transform", "property": "m_LocalScale.x", "keys": [[0, 5], [0.1, 5]]},
          {"type": "Show", "property": "m_Missing", "keys": [[0, 1], [0.1, 1]]},
          {"type": "Transform", "property": "m_LocalScale.y", "keys": [[0, 3], [0.1, 3]]}
        ],
        "events": [{"time": 0.05, "function": "NobodyHasThis", "string": "x"},
                   {"time": 0.06, "function": "Named", "string": "hello"}]
    })",
                                     "odd", &err);
    ASSERT_TRUE(clip) << err;
    anim->AddClip(clip, "odd");
    anim->Play("odd");
    // Without a length the clip ends at its last key, 0.1 s, which is three frames, so ten steps
    // finish it. Both events fall due in the same frame, at 0.0667 s.
    Runtime::Step(10);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(obj->transform().localScale().y, 3);  // the good curve still writes
    // The curve for the missing child is dropped; it does not fall back to the object that holds
    // the player.
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1);
    // The event nobody receives comes first, and the one after it in the same frame is still
    // delivered.
    EXPECT_EQ(show->calls, std::vector<std::string>{"Named:hello"});
    EXPECT_TRUE(Log::Contains("Nowhere:Transform.m_LocalScale.x"));
    EXPECT_TRUE(Log::Contains("Show.m_Missing"));
    EXPECT_TRUE(Log::Contains("'NobodyHasThis'"));
}

TEST_F(AnimationTest, OtherModulesRegisterPropertiesAndCopiesAnimateThemselves) {
    // One call makes both axes available as ".x" and ".y". The getter is needed as well as the
    // setter, because a curve drives a single axis and the other must be written back unchanged.
    AnimatedProperties::RegisterVector2<Panel>(
        "Panel", "m_AnchoredPosition", [](const Panel& p) { return p.anchored; }, [](Panel& p, Vector2 v) { p.anchored = v; });
    AnimatedProperties::RegisterColor<Panel>(
        "Panel", "m_Color", [](const Panel& p) { return p.color; }, [](Panel& p, Color c) { p.color = c; });
    auto* panel = obj->AddComponent<Panel>();
    panel->anchored = Vector2(5, 7);
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("", "Panel", "m_AnchoredPosition.x", AnimationCurve::Linear(0, 0, 1, 300));
    clip->SetCurve("", "Panel", "m_Color.a", AnimationCurve::Linear(0, 1, 1, 0));
    clip->SetCurve("Body", "Transform", "m_LocalPosition.y", AnimationCurve::Linear(0, 0, 1, 10));
    // No length was set by hand: SetCurve() stretches the clip to the last key.
    EXPECT_FLOAT_EQ(clip->length, 1);
    anim->AddClip(clip, "slide");
    anim->Play("slide");
    Runtime::Step(4);
    // Four steps stand at 3/30 = 0.1 s, so x is 30 and the alpha is 0.9.
    EXPECT_NEAR(panel->anchored.x, 3 * kDt * 300, 1e-3f);
    EXPECT_EQ(panel->anchored.y, 7);  // the other axis stays
    EXPECT_NEAR(panel->color.a, 1 - 3 * kDt, 1e-5f);
    EXPECT_EQ(panel->color.r, 1);

    // a copy plays from the same time on its own objects
    GameObject* copy = Instantiate(*obj);
    // Both players move on together, which shows that the copy took over the running state and
    // found its own Panel and "Body".
    Runtime::Step(3);
    auto* copyPanel = copy->GetComponent<Panel>();
    EXPECT_NEAR(copyPanel->anchored.x, panel->anchored.x, 1e-3f);
    EXPECT_NEAR(copy->transform().Find("Body")->localPosition().y, Body(), 1e-4f);
    // Stopping just the copy must leave the original running, which would fail if the two shared
    // their state.
    copy->GetComponent<Animation>()->Stop();
    Runtime::Step(3);
    EXPECT_GT(panel->anchored.x, copyPanel->anchored.x);
    // The registry is reached through static calls and outlives the fixture's objects, so the
    // names registered above are given null accessors before the next test: two axes and four
    // colour channels.
    for (const char* p : {"m_AnchoredPosition.x", "m_AnchoredPosition.y", "m_Color.r", "m_Color.g", "m_Color.b", "m_Color.a"})
        AnimatedProperties::Register("Panel", p, nullptr);
}

TEST_F(AnimationTest, UIClipsMoveAndSizeRectsAndFadeGraphics) {
    std::string err;
    auto clip = manifests::ParseClip(R"({"length": 1.0, "curves": [
        {"type": "RectTransform", "property": "m_AnchoredPosition.x", "interpolation": "linear", "keys": [[0, 0], [1, 300]]},
        {"type": "RectTransform", "property": "m_SizeDelta.y", "interpolation": "linear", "keys": [[0, 100], [1, 200]]},
        {"type": "RectTransform", "property": "m_LocalScale.x", "interpolation": "linear", "keys": [[0, 1], [1, 2]]},
        {"type": "Image", "property": "m_Color.a", "interpolation": "linear", "keys": [[0, 1], [1, 0]]},
        {"path": "Label", "type": "Text", "property": "m_Color.g", "interpolation": "linear", "keys": [[0, 1], [1, 0]]},
        {"path": "Label", "type": "Graphic", "property": "m_Color.b", "interpolation": "linear", "keys": [[0, 1], [1, 0]]}
    ]})",
                                     "reveal", &err);
    ASSERT_TRUE(clip) << err;
    GameObject* panel = CreateUIObject("Panel");
    auto* rect = RectTransform::Of(panel);
    // Neither value is 0, so the test can tell an overwritten axis from one left alone: x is
    // driven from 0 on, while 7 must survive.
    rect->anchoredPosition({5, 7});
    rect->sizeDelta({40, 100});
    auto* image = panel->AddComponent<Image>();
    auto* label = CreateUIObject("Label", panel)->AddComponent<Text>();
    auto* player = panel->AddComponent<Animation>();
    player->AddClip(clip, "reveal");
    // Clears what the set-up may have logged, so that the check at the end speaks for this play
    // alone.
    Log::Clear();
    ASSERT_TRUE(player->Play("reveal"));
    Runtime::Step(16);
    // Sixteen steps stand at 15/30 = 0.5 s, halfway through each curve: x is 150, the height 150,
    // the scale 1.5 and the faded channels 0.5.
    const float t = 15 * kDt;
    EXPECT_NEAR(rect->anchoredPosition().x, 300 * t, 1e-2f);
    EXPECT_EQ(rect->anchoredPosition().y, 7) << "the other axis stays";
    EXPECT_NEAR(rect->sizeDelta().y, 100 + 100 * t, 1e-2f);
    EXPECT_EQ(rect->sizeDelta().x, 40);
    EXPECT_NEAR(panel->transform().localScale().x, 1 + t, 1e-4f);
    EXPECT_NEAR(image->color().a, 1 - t, 1e-4f);
    EXPECT_EQ(image->color().r, 1);
    EXPECT_NEAR(label->color().g, 1 - t, 1e-4f);
    // This channel was addressed through the type name "Graphic" although the component is a Text,
    // so a curve may name the base type.
    EXPECT_NEAR(label->color().b, 1 - t, 1e-4f);
    EXPECT_FALSE(Log::Contains("nothing to animate"));
}

TEST_F(AnimationTest, WindowAndButtonClipsLoadFromTheAssets) {
    Resources::SetRoot(ZQ_TEST_ASSETS);
    for (const char* name : {"Down", "Up", "UpUI", "DownUI"}) {
        SCOPED_TRACE(name);
        auto clip = Resources::Load<AnimationClip>(std::string("Clips/") + name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length, 0.05f);
        EXPECT_LE(clip->length, 0.3f);
        anim->AddClip(clip, name);
        // A finished clip leaves its last pose behind, so the scale is put back before the next
        // one plays.
        obj->transform().localScale(Vector3(1, 1, 1));
        anim->Play(name);
        // No clip is longer than 0.3 s, or 9 frames, so a limit of 30 leaves plenty of room.
        EXPECT_TRUE(Runtime::RunUntil([&] { return !anim->isPlaying(); }, 30));
    }
    // a window's pop in ends at its full size
    EXPECT_EQ(anim->GetClip("UpUI")->curves.size(), 2u);
    anim->Play("UpUI");
    Runtime::Step(20);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(obj->transform().localScale().y, 1);
    EXPECT_EQ(Resources::Load<AnimationClip>("Clips/NoSuchClip"), nullptr);
    // A path with no clip gives null without a warning, and none of the clips played above lacked
    // a target.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
    Resources::SetRoot("assets");
}

}  // namespace
