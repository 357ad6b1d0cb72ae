// What the rest of the game reads of the battle: mob counts, the stage
// timer, the level-up and hero listener lists and the page's menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "battle/ZQMob.h"
#include "battle/ZQMobManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "tests/support/GameFixture.h"

using engine::GameObject;

namespace {

std::vector<std::string> g_calls;

struct Listener : engine::Component {
    ENGINE_COMPONENT(Listener, engine::Component)
    std::string tag;
    void A() { g_calls.push_back(tag + ".A"); }
    void B() { g_calls.push_back(tag + ".B"); }
};
ENGINE_NO_METHODS(Listener)

class BattleServicesTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_calls.clear();
    }
    static Listener* MakeListener(const std::string& tag) {
        auto* l = GameObject::Create(tag)->AddComponent<Listener>();
        l->tag = tag;
        return l;
    }
};

}  // namespace

TEST_F(BattleServicesTest, MobCountsSkipTheDeadAndTheDestroyed) {
    auto* mgr = GameObject::Create("ZQMobManager")->AddComponent<ZQMobManager>();
    EXPECT_FLOAT_EQ(mgr->GetMobRate(), 1.0f);  // nothing listed: nobody lost
    EXPECT_EQ(mgr->MobCountString(), "0/0");
    EXPECT_EQ(mgr->MobCountString2(), "0/0");

    std::vector<ZQMob*> mobs;
    for (int i = 0; i < 10; ++i) {
        mobs.push_back(GameObject::Create("mob" + std::to_string(i))->AddComponent<ZQMob>());
        mgr->m_kMoblist.emplace_back(mobs.back());
    }
    EXPECT_EQ(mgr->MobCountString(), "10/10");
    mobs[0]->m_bDieFlag = true;
    mobs[4]->m_bDieFlag = true;
    mobs[9]->m_bDieFlag = true;
    engine::Destroy(mobs[2]->gameObject());  // a dead mob removes its own object later
    engine::Runtime::Step();

    EXPECT_EQ(mgr->GetMobCount(), 6);
    EXPECT_FLOAT_EQ(mgr->GetMobRate(), 0.6f);
    EXPECT_EQ(mgr->MobCountString(), "6/10");
    EXPECT_EQ(mgr->MobCountString2(), "4/10");
}

TEST_F(BattleServicesTest, TimerIsTheShareOfTheLimitLeft) {
    auto* page = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    struct Case {
        float limit, elapsed, left;
    };
    const Case cases[] = {
        {0, 0, 0}, {0, 5, 0},  // no limit: nothing to show, never a NaN
        {25, 0, 1}, {25, 5, 0.8f}, {25, 25, 0}, {25, 40, 0},
    };
    for (const auto& c : cases) {
        page->m_gTimer = c.limit;
        page->m_fTimer = c.elapsed;
        EXPECT_FLOAT_EQ(page->GetTimer(), c.left) << c.limit << " / " << c.elapsed;
    }
}

namespace {

// The level-up list of the page and the hero's list share one rule.
struct ListCase {
    const char* name;
    std::function<void(const ZQListener&)> add;
    std::function<std::size_t()> size;
    std::function<void()> run;
};

}  // namespace

TEST_F(BattleServicesTest, ListenerListsKeepOneEntryPerTargetAndOperation) {
    auto* page = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    auto* hero = GameObject::Create("Hero")->AddComponent<ZQHero>();
    const ListCase lists[] = {
        {"level-up", [page](const ZQListener& l) { page->AddLevelUPEvent(l); },
         [page] { return page->UpdateLevelUPDateFunc.size(); }, [page] { page->UpdateLevelUPEvent(); }},
        {"hero", [hero](const ZQListener& l) { hero->AddEvent(l); }, [hero] { return hero->UpdateDateFunc.size(); },
         [hero] {
             for (auto& l : hero->UpdateDateFunc) l.call();
         }},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        g_calls.clear();
        auto* a = MakeListener("a");
        auto* b = MakeListener("b");
        list.add(ZQListener::Of(a, &Listener::A));
        list.add(ZQListener::Of(a, &Listener::A));  // same target and operation: dropped
        list.add(ZQListener::Of(b, &Listener::A));
        list.add(ZQListener::Of(a, &Listener::B));
        list.add(ZQListener::Of([] { g_calls.push_back("fn1"); }));  // no identity: never equal
        list.add(ZQListener::Of([] { g_calls.push_back("fn2"); }));
        list.add(ZQListener::Of(b, &Listener::A));
        EXPECT_EQ(list.size(), 5u);
        list.run();
        EXPECT_EQ(g_calls, (std::vector<std::string>{"a.A", "b.A", "a.B", "fn1", "fn2"}));
    }
}

TEST_F(BattleServicesTest, LevelUpListenersMayJoinOrLeaveDuringTheNotice) {
    auto* page = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    auto* late = MakeListener("late");
    auto* gone = MakeListener("gone");
    page->AddLevelUPEvent(ZQListener::Of([page, late] {
        g_calls.push_back("joiner");
        page->AddLevelUPEvent(ZQListener::Of(late, &Listener::A));
        for (int i = 0; i < 64; ++i) page->AddLevelUPEvent(ZQListener::Of([] {}));  // the list grows under the walk
    }));
    page->AddLevelUPEvent(ZQListener::Of([h = engine::Handle<Listener>(gone)] {
        g_calls.push_back("leaver");
        if (Listener* l = h.Get()) engine::Destroy(l->gameObject());
    }));
    page->AddLevelUPEvent(ZQListener::Of(gone, &Listener::A));
    page->AddLevelUPEvent(ZQListener::Of([] { g_calls.push_back("last"); }));

    page->UpdateLevelUPEvent();
    // the walk covers the list as it was; a listener gone meanwhile is not called
    EXPECT_EQ(g_calls, (std::vector<std::string>{"joiner", "leaver", "last"}));

    g_calls.clear();
    engine::Runtime::Step();
    page->UpdateLevelUPEvent();
    // the newcomer hears the next level-up, after those before it
    EXPECT_EQ(g_calls, (std::vector<std::string>{"joiner", "leaver", "last", "late.A"}));
}

TEST_F(BattleServicesTest, MenuShowsOneGroupAndItsBodies) {
    auto* page = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    auto* outline = GameObject::Create("MenuOutline", page->gameObject());
    auto* skills = GameObject::Create("skillActive", page->gameObject());
    outline->SetActive(false);
    page->m_gMenuOutline = engine::Handle<GameObject>(outline);
    page->gskillActive = engine::Handle<GameObject>(skills);
    std::vector<GameObject*> groups, bodies;
    for (int i = 0; i < 5; ++i) {
        groups.push_back(GameObject::Create("group" + std::to_string(i), page->gameObject()));
        page->m_gGroups.emplace_back(groups.back());
    }
    for (int i = 0; i < 3; ++i) {
        bodies.push_back(GameObject::Create("body" + std::to_string(i), page->gameObject()));
        page->m_Objects.emplace_back(bodies.back());
    }
    auto shownGroups = [&] {
        std::vector<int> on;
        for (int i = 0; i < 5; ++i)
            if (groups[static_cast<std::size_t>(i)]->activeSelf()) on.push_back(i);
        return on;
    };

    page->OnMenu(4);
    EXPECT_EQ(shownGroups(), std::vector<int>{4});
    EXPECT_EQ(page->m_nBtnNumber, 4);
    EXPECT_TRUE(outline->activeSelf());
    EXPECT_FALSE(bodies[0]->activeSelf());
    EXPECT_TRUE(bodies[1]->activeSelf());
    EXPECT_TRUE(bodies[2]->activeSelf());
    EXPECT_TRUE(skills->activeSelf());

    page->OnMenu(3);
    EXPECT_EQ(shownGroups(), std::vector<int>{3});
    EXPECT_FALSE(bodies[2]->activeSelf());
    EXPECT_FALSE(skills->activeSelf());

    // a group the page does not have changes nothing
    page->OnMenu(7);
    page->OnMenu(-1);
    EXPECT_EQ(shownGroups(), std::vector<int>{3});
    EXPECT_EQ(page->m_nBtnNumber, 3);
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Warning), 2);
}
