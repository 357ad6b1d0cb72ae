// Bars, timers and counters: the health and mana bars over an actor, the
// countdown to the next local midnight, one wedge of a ring and the delayed
// marker.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/GamePlay.h"
#include "battle/ZQObject.h"
#include "engine/Animation.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "ui/CircleValue.h"
#include "ui/ResetTimerUI.h"
#include "ui/UserHPBarUI.h"
#include "ui/UserManaBarUI.h"
#include "ui/WaitActiveUI.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// Checks small display components by putting them on bare engine objects, moving virtual time on
// and reading back transforms, text and image fields. BarTest boots the game and supplies an actor
// with known health and mana; CounterTest replaces the device clock where the time of day matters.
// The bars, the countdown and the wedges are built switched off and then switched on, because that
// is the moment they take up their surroundings and settings. One frame of Runtime::Step is a
// thirtieth of a second, so frame counts stand for times: 30 frames make one second.
class BarTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        Runtime::Step();
        page = GamePlay::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests use page without
        // checking it again.
        ASSERT_NE(page, nullptr);
        actor = GameObject::Create("Actor")->AddComponent<ZQObject>();
        actor->m_MaxHP = 200;
        actor->m_NowHP = 200;
        actor->m_MaxMana = 50;
        actor->m_NowMana = 50;
    }
    // A bar of kind B two levels under the actor, switched on now.
    template <class B>
    GameObject* Bar() {
        // The holder stands between actor and bar, so the bar has to look further up than its
        // direct parent to find its ZQObject.
        GameObject* holder = GameObject::Create("Bars", actor->gameObject());
        GameObject* bar = GameObject::Create("Bar", holder);
        bar->SetActive(false);
        // The y values differ from the defaults of 1 and 0, so a bar that overwrote more than x
        // would be noticed.
        bar->transform().localScale({1, 0.2f, 1});
        bar->transform().localPosition({0, 1.5f, 0});
        bar->AddComponent<B>();
        bar->SetActive(true);
        return bar;
    }

    GamePlay* page = nullptr;
    ZQObject* actor = nullptr;
};

}  // namespace

TEST_F(BarTest, BarsFollowTheirActorEveryTenthOfASecondFromTheirLeftEnd) {
    // Has to come before Bar(), which enables the bar: a bar enabled while bShow is false does not
    // take up its actor.
    page->bShow = true;
    GameObject* hp = Bar<UserHPBarUI>();
    GameObject* mana = Bar<UserManaBarUI>();
    EXPECT_EQ(hp->GetComponent<UserHPBarUI>()->m_User.Get(), actor);
    // The scale is value / maximum and x is (scale - 1) / 2. At 100 of 200 the scale is 0.5 and x
    // is -0.25, so the left end of a bar one unit wide lies at -0.25 - 0.25 = -0.5, just where it
    // lies when the bar is full. A maximum of 0 counts as an empty bar.
    struct Case {
        double hp, maxHp, mana, maxMana;
        float scale, x;  // the same for both bars
    } cases[] = {
        {200, 200, 50, 50, 1, 0},
        {100, 200, 25, 50, 0.5f, -0.25f},
        {0, 200, 0, 50, 0, -0.5f},
        {30, 0, 30, 0, 0, -0.5f},  // no maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        actor->m_NowHP = c.hp;
        actor->m_MaxHP = c.maxHp;
        actor->m_NowMana = c.mana;
        actor->m_MaxMana = c.maxMana;
        // Four frames are 0.133 s, so a refresh falls among them wherever in its tenth the bar
        // stands.
        Runtime::Step(4);  // past the next tenth of a second
        for (GameObject* bar : {hp, mana}) {
            EXPECT_FLOAT_EQ(bar->transform().localScale().x, c.scale);
            EXPECT_FLOAT_EQ(bar->transform().localPosition().x, c.x);
            EXPECT_FLOAT_EQ(bar->transform().localScale().y, 0.2f) << "y and z are kept";
            EXPECT_FLOAT_EQ(bar->transform().localPosition().y, 1.5f);
        }
    }
}

TEST_F(BarTest, ABarEnabledWhileTheGamePageIsHiddenOrWithoutAnActorStaysAsItIs) {
    page->bShow = false;
    // 50 of 200 would give a scale of 0.25, so the 1 expected below proves that the bar was not
    // updated.
    actor->m_NowHP = 50;
    GameObject* hp = Bar<UserHPBarUI>();
    Runtime::Step(10);
    EXPECT_FLOAT_EQ(hp->transform().localScale().x, 1);
    EXPECT_EQ(hp->GetComponent<UserHPBarUI>()->m_User.Get(), nullptr);

    // shown now: the next enabling starts it
    page->bShow = true;
    // The bar is already on, so it must go off first for a new enabling to take place.
    hp->SetActive(false);
    hp->SetActive(true);
    Runtime::Step();
    EXPECT_FLOAT_EQ(hp->transform().localScale().x, 0.25f);

    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<UserManaBarUI>();
    Runtime::Step(10);
    EXPECT_FLOAT_EQ(loose->transform().localScale().x, 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

namespace {

// Has no SetUp of its own: unlike BarTest it makes no actor, and each test builds the objects it
// needs.
class CounterTest : public zqtest::GameFixture {
protected:
    // The local clock reads `base` plus the virtual time from now.
    static void ClockAt(engine::DateTime base) {
        // Both values are captured by copy, as the clock is read long after this call has
        // returned. The offset is 0 at the call, so the clock starts exactly at base; 30 frames
        // later it reads base plus one second.
        const double t0 = engine::Time::unscaledTimeAsDouble();
        engine::Device::SetLocalClock([base, t0] {
            const double s = engine::Time::unscaledTimeAsDouble() - t0;
            return base + std::chrono::duration_cast<engine::Ticks>(std::chrono::duration<double>(s));
        });
    }
    // Returns the text and hands the object back through obj, still switched off, so the test can
    // set the clock before the first time is shown.
    static engine::Text* Countdown(GameObject*& obj) {
        obj = engine::CreateUIObject("ResetTimer");
        obj->SetActive(false);
        auto* text = obj->AddComponent<engine::Text>();
        obj->AddComponent<ResetTimerUI>();
        return text;
    }
};

}  // namespace

TEST_F(CounterTest, TheCountdownReachesMidnightAndStartsAgainFromADay) {
    ClockAt(engine::MakeDate(2026, 3, 14, 23, 59, 30));
    GameObject* obj = nullptr;
    engine::Text* text = Countdown(obj);
    obj->SetActive(true);
    EXPECT_EQ(text->text(), "00:30") << "half a minute before midnight";
    Runtime::Step(30);
    EXPECT_EQ(text->text(), "00:29");

    // the clock stands at midnight when the next second is shown
    engine::Device::SetLocalClock([] { return engine::MakeDate(2026, 3, 15); });
    // This clock does not move with virtual time, so the refresh sees exactly midnight in
    // whichever frame it falls. The time left is counted to the next midnight, hence 24 hours and
    // not 0.
    Runtime::Step(30);
    EXPECT_EQ(text->text(), "24:00:00") << "at midnight a whole day is left";

    // switched off, the clock moves on; switched on, it shows the new time at once
    obj->SetActive(false);
    ClockAt(engine::MakeDate(2026, 3, 15, 13, 0, 0));
    obj->SetActive(true);
    EXPECT_EQ(text->text(), "11:00:00");
    Runtime::Step(31);
    EXPECT_EQ(text->text(), "10:59:59");
}

TEST_F(CounterTest, AWedgeFillsItsShareAndTurnsToItsPlace) {
    struct Case {
        int count, number;
        // The fill is 1 / count and the angle is 180 - number * 360 / count, brought into 0 to
        // 360. Wedge 2 of 3 gives 180 - 240 = -60, which is 300; wedge 3 of 8 gives 180 - 135 =
        // 45.
        float fill, z;
    } cases[] = {{4, 1, 0.25f, 90}, {4, 0, 0.25f, 180}, {3, 2, 1.0f / 3, 300}, {8, 3, 0.125f, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.number));
        GameObject* obj = engine::CreateUIObject("Wedge");
        obj->SetActive(false);
        auto* image = obj->AddComponent<engine::Image>();
        auto* wedge = obj->AddComponent<CircleValue>();
        wedge->m_Count = c.count;
        wedge->m_Number = c.number;
        obj->SetActive(true);
        EXPECT_EQ(image->type(), engine::Image::Type::Filled);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fill);
        const float z = obj->transform().eulerAngles().z;
        // fmod keeps the sign of its first argument, so 360 is added first to turn -60 into 300.
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.z, 1e-3);
    }
    // a ring of no wedges leaves the image as it is
    GameObject* obj = engine::CreateUIObject("Empty");
    auto* image = obj->AddComponent<engine::Image>();
    obj->AddComponent<CircleValue>();
    EXPECT_EQ(image->type(), engine::Image::Type::Simple);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
}

TEST_F(CounterTest, TheMarkerShowsAtOnceOrATenthOfASecondLaterFromTheStartOfItsClip) {
    auto tree = engine::BuildTemplate("Marker", [](GameObject& root) {
        auto* w = root.AddComponent<WaitActiveUI>();
        GameObject* visible = GameObject::Create("Visible", &root);
        GameObject* art = GameObject::Create("Art", visible);
        art->SetActive(false);
        auto* anim = art->AddComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "Pop";
        clip->length = 2;
        anim->AddClip(clip, "Pop");
        w->m_gvisible = engine::Handle<GameObject>(visible);
    });
    GameObject* root = engine::Instantiate(*tree);
    auto* w = root->GetComponent<WaitActiveUI>();
    // Read through the copy's own handle, since the pointers inside the builder belong to the
    // template.
    GameObject* visible = w->m_gvisible.Get();
    EXPECT_FALSE(visible->activeSelf()) << "hidden when it wakes";
    // The argument true includes inactive objects, which is needed because both Visible and Art
    // are switched off here.
    auto* anim = visible->GetComponentInChildren<engine::Animation>(true);
    anim->Play("Pop");
    (*anim)["Pop"]->time = 1.5f;

    w->Begin(0);
    EXPECT_TRUE(visible->activeSelf());
    EXPECT_FLOAT_EQ((*anim)["Pop"]->time, 1.5f) << "shown at once, clip untouched";

    w->Begin(1);
    EXPECT_FALSE(visible->activeSelf());
    EXPECT_FLOAT_EQ(w->WaitSec, 0.1f);
    // Two frames are 0.067 s, still short of the delay; the two after them make 0.133 s, past it.
    Runtime::Step(2);
    EXPECT_FALSE(visible->activeSelf());
    Runtime::Step(2);
    EXPECT_TRUE(visible->activeSelf()) << "0.1 s later";
    EXPECT_FLOAT_EQ((*anim)["Pop"]->time, 0) << "rewound";

    root->SetActive(false);
    EXPECT_FALSE(visible->activeSelf()) << "hidden when switched off";
}
