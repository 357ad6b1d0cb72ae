// Tween shortcuts and the small scene components.
#include <gtest/gtest.h>

#include "battle/ZQDoActionManager.h"
#include "data/ZQGlobal.h"
#include "engine/Runtime.h"
#include "lib/ActivePosReset.h"
#include "lib/PostionLink.h"
#include "lib/ZQBehaviour.h"
#include "lib/ZQLib.h"
#include "lib/ZQLifeTime.h"
#include "lib/ZQRotate.h"
#include "lib/ZQTOOL.h"
#include "tests/support/GameFixture.h"

using namespace engine;
using ZQTOOLLIB::ZQTOOL;

namespace {

class ComponentsTest : public zqtest::GameFixture {};

// OnceRun adds to calls before comparing it with doneAfter, so it reports done on the third call
// and calls shows exactly how often it was polled.
struct CountingBehaviour : ZQBehaviour {
    ENGINE_COMPONENT(CountingBehaviour, ZQBehaviour)
    int calls = 0;
    int doneAfter = 3;
    bool OnceRun() override { return ++calls >= doneAfter; }
};
ENGINE_NO_METHODS(CountingBehaviour)

}  // namespace

TEST_F(ComponentsTest, ShortcutsForwardToTheTweenEngineOrDoNothing) {
    auto* g = GameObject::Create("g");
    g->transform().localScale({1, 2, 1});
    int done = 0;
    ZQTOOL::DOScale(g, 3.0f, 1.0f, [&] { ++done; });  // no tween engine yet
    Runtime::Step(40);
    EXPECT_EQ(g->transform().localScale(), Vector3(1, 2, 1));
    EXPECT_EQ(done, 0);

    // The request made without the manager was dropped and not queued, so done ends at 1 and not
    // 2.
    GameObject::Create("ZQDoActionManager")->AddComponent<ZQDoActionManager>();
    ZQTOOL::DOScale(g, 3.0f, 1.0f, [&] { ++done; });
    // A step is 1/30 s, so 15 steps are half of the one-second tween: x goes from 1 to 3 and
    // stands at 2, y goes from 2 to 3 and stands at 2.5.
    Runtime::Step(15);
    EXPECT_NEAR(g->transform().localScale().x, 2.0f, 1e-4);
    EXPECT_NEAR(g->transform().localScale().y, 2.5f, 1e-4);
    Runtime::Step(20);
    EXPECT_EQ(g->transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(done, 1);
}

TEST_F(ComponentsTest, PositionResetLifetimeAndRotation) {
    auto* g = GameObject::Create("g");
    g->transform().localPosition({1, 2, 3});
    // The position in place when the component is added becomes the one it returns to, so it has
    // to be set before this line.
    g->AddComponent<ActivePosReset>();
    g->transform().localPosition({9, 9, 9});
    g->SetActive(false);
    EXPECT_EQ(g->transform().localPosition(), Vector3(1, 2, 3));
    g->transform().localPosition({5, 5, 5});
    g->SetActive(true);
    EXPECT_EQ(g->transform().localPosition(), Vector3(1, 2, 3));

    auto* life = GameObject::Create("life");
    // Switched off first so that Lifetime is set before the object becomes active and its
    // countdown starts.
    life->SetActive(false);
    life->AddComponent<ZQLifeTime>()->Lifetime = 2;
    life->SetActive(true);
    Runtime::Step(59);
    EXPECT_TRUE(life->activeSelf());
    Runtime::Step(1);
    EXPECT_FALSE(life->activeSelf());  // off at 2 s
    Runtime::Step(30);
    life->SetActive(true);  // on again at 3 s
    // Being active again starts a full new 2 s, which is 60 steps.
    Runtime::Step(60);
    EXPECT_FALSE(life->activeSelf());

    auto* spin = GameObject::Create("spin");
    spin->AddComponent<ZQRotate>()->m_vAnlge = {0, 1, 0};
    // 30 steps are one second. The tolerance of 0.5 degrees covers a difference of one step, 10 /
    // 30 = 0.33.
    Runtime::Step(30);
    EXPECT_NEAR(spin->transform().eulerAngles().y, 10.0f, 0.5f);  // 10 degrees a second
}

TEST_F(ComponentsTest, LinksBehavioursAndTimers) {
    auto* follower = GameObject::Create("follower");
    follower->AddComponent<PostionLink>();  // no name, nothing set: never moves
    GameObject::Create("leader")->transform().position({4, 0, 0});
    Runtime::Step(5);
    EXPECT_EQ(follower->transform().position(), Vector3());

    auto* b = GameObject::Create("b")->AddComponent<CountingBehaviour>();
    Runtime::Step(5);
    EXPECT_EQ(b->calls, 0);  // the game has not started
    ZQGlobal::g_bGameStart = true;
    // Ten steps but three calls: polling ends once OnceRun returns true.
    Runtime::Step(10);
    EXPECT_EQ(b->calls, 3);  // polled each frame until it reports done
    EXPECT_TRUE(b->g_bOnce);

    int fired = 0;
    ZQLib::TimerFuc(0.5f, [&] { ++fired; });
    // 0.5 s is 15 steps, so the timer is still silent after 14 and fires on the next one.
    Runtime::Step(14);
    EXPECT_EQ(fired, 0);
    Runtime::Step(1);
    EXPECT_EQ(fired, 1);
}
