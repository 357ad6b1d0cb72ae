// The manager and singleton bases: registration at wake-up and the listeners.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "tests/support/GameFixture.h"
#include "ui/ZQManager.h"
#include "ui/ZQSingleton.h"

using namespace engine;

namespace {

// Wakes small components built on the two bases and checks which one the static Instance()
// returns, then registers listeners with AddEvent and fires them with UpdateEvent. The hits
// counter tells which listeners ran and how often: Refresh adds 1 and Other adds 100, so 101 means
// one run of both. Boom throws, so that a test can see what an error does to the listeners behind
// it.
struct TestManager : ZQManager<TestManager> {
    ENGINE_COMPONENT(TestManager, ZQManager<TestManager>)
    int hits = 0;
    void Refresh() { ++hits; }
    void Other() { hits += 100; }
    void Boom() { throw std::runtime_error("listener failed"); }
};
ENGINE_NO_METHODS(TestManager)

struct TestSingleton : ZQSingleton<TestSingleton> {
    ENGINE_COMPONENT(TestSingleton, ZQSingleton<TestSingleton>)
};
ENGINE_NO_METHODS(TestSingleton)

class ManagerTest : public zqtest::GameFixture {};

}  // namespace

TEST_F(ManagerTest, InstanceIsTheLastToWakeAndTheFirstOnItsObject) {
    EXPECT_EQ(TestManager::Instance(), nullptr);
    auto* a = GameObject::Create("a")->AddComponent<TestManager>();
    auto* b = GameObject::Create("b")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), b);
    auto* c = GameObject::Create("c");
    auto* first = c->AddComponent<TestManager>();
    c->AddComponent<TestManager>();
    // The second component on c wakes last and still does not take over, because its object
    // already carries one.
    EXPECT_EQ(TestManager::Instance(), first);
    (void)a;

    auto* s = GameObject::Create("s")->AddComponent<TestSingleton>();
    EXPECT_EQ(TestSingleton::Instance(), s);
    Destroy(s->gameObject());
    EXPECT_EQ(TestSingleton::Instance(), nullptr);  // a stale static reads as absent
}

TEST_F(ManagerTest, AddEventKeepsOneEntryPerObjectAndOperation) {
    auto* m = GameObject::Create("m")->AddComponent<TestManager>();
    auto* other = GameObject::Create("o")->AddComponent<TestManager>();
    m->UpdateEvent();  // nothing registered: nothing happens
    m->AddEvent(ZQListener::Of(m, &TestManager::Refresh));
    m->AddEvent(ZQListener::Of(m, &TestManager::Refresh));
    m->AddEvent(ZQListener::Of(other, &TestManager::Refresh));
    m->AddEvent(ZQListener::Of(m, &TestManager::Other));
    // Four calls leave three entries: the repeated pair of m and Refresh is dropped, while the
    // same method on another object, or another method on m, counts as new.
    EXPECT_EQ(m->UpdateDateFunc.size(), 3u);
    m->UpdateEvent();
    EXPECT_EQ(m->hits, 101);
    EXPECT_EQ(other->hits, 1);

    // a destroyed listener is skipped
    Destroy(other->gameObject());
    m->UpdateEvent();
    // The second round adds another 1 + 100 to the 101 from before.
    EXPECT_EQ(m->hits, 202);
}

TEST_F(ManagerTest, FailingListenerEndsTheNotification) {
    auto* m = GameObject::Create("m")->AddComponent<TestManager>();
    m->AddEvent(ZQListener::Of(m, &TestManager::Boom));
    m->AddEvent(ZQListener::Of(m, &TestManager::Refresh));
    EXPECT_THROW(m->UpdateEvent(), std::runtime_error);
    // Boom was added first, so its exception leaves UpdateEvent before Refresh is reached.
    EXPECT_EQ(m->hits, 0);
}

TEST_F(ManagerTest, ListenerAddedDuringNotificationWaitsForTheNextOne) {
    auto* m = GameObject::Create("m")->AddComponent<TestManager>();
    m->AddEvent(ZQListener::Of([m] { m->AddEvent(ZQListener::Of(m, &TestManager::Refresh)); }));
    m->UpdateEvent();
    EXPECT_EQ(m->hits, 0);
    m->UpdateEvent();
    // The second round runs the Refresh that the first one added; the lambda's repeated AddEvent
    // is dropped as a duplicate.
    EXPECT_EQ(m->hits, 1);
}

TEST_F(ManagerTest, SceneReloadGivesNewInstancesWithNoListeners) {
    SceneManager::Register("M", [] { GameObject::Create("m")->AddComponent<TestManager>(); });
    Runtime::LoadSceneNow("M");
    auto* first = TestManager::Instance();
    first->AddEvent(ZQListener::Of(first, &TestManager::Refresh));
    // The old instance is not used past this point; Instance() is read afresh once a frame has
    // passed.
    SceneManager::LoadScene("M");
    Runtime::Step();
    ASSERT_NE(TestManager::Instance(), nullptr);
    EXPECT_TRUE(TestManager::Instance()->UpdateDateFunc.empty());
}
