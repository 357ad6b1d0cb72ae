// Effect pools: clones handed out and taken back by template name, the
// refusals while combat is frozen or damage numbers are off, placement,
// flights, early closes, and a long fight that stops making objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/AniEvent.h"
#include "battle/DamageText.h"
#include "battle/ParticleUtil.h"
#include "battle/Pool_Lifetime.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/TrailRenderer.h"
#include "tests/support/StageFixture.h"
#include "tools/editor/ParticleEdit.h"

using engine::GameObject;
using engine::Vector3;
using ZQEnum::POOLTYPE;

namespace {

// Compares each axis by itself, so a failure names the axis that is off; the default tolerance is
// a thousandth of a unit.
void ExpectNear(Vector3 got, Vector3 want, const std::string& what, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
    EXPECT_NEAR(got.z, want.z, eps) << what;
}

// Adds small templates, each built to show one pool rule, and a mob with a hit point that effects
// can be anchored to.
class PoolTest : public zqtest::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // one name with a template in each folder, told apart by a child
        engine::Templates::Register("Prefabs/PoolTest_Box",
                                    [](GameObject& r) { GameObject::Create("FromPrefabs", &r); });
        engine::Templates::Register("Particle/PoolTest_Box",
                                    [](GameObject& r) { GameObject::Create("FromParticle", &r); });
        // The factor 0.5 differs from the scale the test asks for, so the result tells which of
        // the two was applied.
        engine::Templates::Register("Particle/PoolTest_Edit", [](GameObject& r) {
            r.AddComponent<engine::ParticleSystem>();
            r.AddComponent<ParticleEdit>()->scaleFactor = 0.5f;
        });
        // The particle system sits on an inactive child, which a search limited to active objects
        // would miss.
        engine::Templates::Register("Particle/PoolTest_Fast", [](GameObject& r) {
            r.AddComponent<ParticleUtil>()->Speed = 2;
            auto* hidden = GameObject::Create("Hidden", &r);
            hidden->AddComponent<engine::ParticleSystem>();
            hidden->SetActive(false);
        });
        // The event part is on a child, not on the root that carries the pooled part, so closing
        // has to go up the hierarchy.
        engine::Templates::Register("Particle/PoolTest_Ends",
                                    [](GameObject& r) { GameObject::Create("Clip", &r)->AddComponent<AniEvent>(); });
        mob = GameObject::Create("Mob");
        mob->transform().position({4, 0, 0});
        hitDummy = GameObject::Create("HitDummy", mob);
        hitDummy->transform().localPosition({0, 1, 0});
    }

    GameObject* mob = nullptr;
    GameObject* hitDummy = nullptr;
};

}  // namespace

TEST_F(PoolTest, HandsOutByNameReusesClosedClonesAndGrowsOnlyWhenAllAreOpen) {
    // The depth of -0.8 is asked for on purpose: the clone must come out at depth 0 whatever z is
    // passed.
    GameObject* fx = pool->RunParticle(hitDummy, {0.5f, 0, -0.8f}, {2, 2, 2}, "Hit_1", 2);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->parent(), hitDummy);
    ExpectNear(fx->transform().localPosition(), {0.5f, 0, 0}, "local under the anchor, depth 0");
    ExpectNear(fx->transform().localScale(), {2, 2, 2}, "scale");
    auto* life = fx->GetComponent<Pool_Lifetime>();
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->m_Type, POOLTYPE::PARTICLE);
    EXPECT_FALSE(life->IsClose());
    // restarted from the start, trails off and cleared
    auto* ps = fx->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    const auto& calls = ps->Calls();
    ASSERT_GE(calls.size(), 3u);
    // Only the last three calls are compared, since the list may hold earlier ones. The order
    // matters: old particles go first, then the system stops, and then it plays from the start.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"Clear", "Stop", "Play"}));
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->trails().enabled());
    EXPECT_FLOAT_EQ(ps->trails().ratio(), 0.5f);
    auto* trail = fx->GetComponentInChildren<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    // A trail that is not cleared would draw a streak from the clone's old place to its new one,
    // so each reuse has to clear it again.
    EXPECT_EQ(trail->ClearCount(), 1);

    Seconds(1.9f);
    EXPECT_FALSE(life->IsClose()) << "open for its lifetime";
    // 1.9 s and then 2.1 s in total lie on either side of the 2 s lifetime.
    Seconds(0.2f);
    EXPECT_TRUE(life->IsClose());
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(fx->parent(), pool->gameObject()) << "closed clones wait under the pool manager";

    EXPECT_EQ(pool->RunParticle(nullptr, {}, {1, 1, 1}, "Hit_1", 2), fx) << "the closed clone is taken again";
    EXPECT_EQ(trail->ClearCount(), 2);
    // The first clone was taken again just above and is open, so neither of these two requests
    // finds a closed one.
    GameObject* second = pool->RunParticle(nullptr, {}, {1, 1, 1}, "Hit_1", 2);
    GameObject* third = pool->RunParticle(nullptr, {}, {1, 1, 1}, "Hit_1", 2);
    ASSERT_TRUE(second && third);
    EXPECT_NE(second, fx) << "a request while every clone is open makes one more";
    EXPECT_NE(third, second) << "two requests in one frame get two clones";
    // Longer than the 2 s of all three requests, so every clone is closed before the next one is
    // asked for.
    Seconds(2.5f);
    EXPECT_EQ(Clones(), 3) << "the pool holds them for good";
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(pool->RunParticle(nullptr, {}, {1, 1, 1}, "Hit_1", 2), fx) << "first closed one, in the order made";
}

TEST_F(PoolTest, APoolKeepsTheKindAndFolderOfItsFirstRequest) {
    GameObject* box = pool->GetPrefab("PoolTest_Box", {1, 1, 1}, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->transform().Find("FromPrefabs"), nullptr);
    // Closed by hand, because a clone from GetPrefab has no lifetime to end it and the next
    // request needs it free.
    box->GetComponent<Pool_Lifetime>()->Close();

    GameObject* again = pool->RunParticle(nullptr, {}, {1, 1, 1}, "PoolTest_Box", 1);
    EXPECT_EQ(again, box) << "the particle request gets the prefab pool's clone";
    EXPECT_EQ(box->GetComponent<Pool_Lifetime>()->m_Type, POOLTYPE::NORMAL);
    // The first clone is open again, so this request has to build one, which shows the folder the
    // pool uses for new clones.
    GameObject* more = pool->RunParticle(nullptr, {}, {1, 1, 1}, "PoolTest_Box", 1);
    ASSERT_NE(more, nullptr);
    EXPECT_NE(more->transform().Find("FromPrefabs"), nullptr) << "a new clone still comes from \"Prefabs/\"";
    EXPECT_EQ(pool->m_Pool.at("PoolTest_Box").m_sType, POOLTYPE::NORMAL);
    // Both clones were last opened by particle requests of 1 s. The lifetime comes from the
    // request, while the kind stays with the pool.
    Seconds(1.1f);
    EXPECT_EQ(Open(), 0) << "the lifetime of the request still closes them";
}

TEST_F(PoolTest, RefusesEffectsWhileFrozenAndTextsWhileDamageNumbersAreOff) {
    GameObject* target = GameObject::Create("Target");
    // One way of asking and the two refusals expected of it; a true flag means the request gives
    // nothing in that state.
    struct Request {
        const char* what;
        std::function<bool()> ask;
        bool refusedWhenFrozen, refusedWhenNumbersOff;
    };
    // Freezing refuses all but the first two requests, and the damage number switch refuses the
    // two texts alone.
    const std::vector<Request> requests = {
        {"GetPrefab", [&] { return pool->GetPrefab("PoolTest_Box", {1, 1, 1}, nullptr) != nullptr; }, false, false},
        {"_RunParticle", [&] { return pool->_RunParticle(mob, "Hit_1", 1, {1, 1, 1}, nullptr, 0) != nullptr; }, false,
         false},
        {"RunParticle", [&] { return pool->RunParticle(mob, {}, {1, 1, 1}, "Hit_1", 1) != nullptr; }, true, false},
        {"ShootParticle", [&] { return pool->ShootParticle(nullptr, {}, target, 5, "Hit_Fire", 1) != nullptr; }, true,
         false},
        {"GetMissile", [&] { return pool->GetMissile("BossAttack_1", 1.2f) != nullptr; }, true, false},
        {"RunDamageText", [&] { return pool->RunDamageText(mob, 10, 0, 5, "DamageText") != nullptr; }, true, true},
        {"RunAvoidDamageText", [&] { return pool->RunAvoidDamageText(mob, 2, "DamageText") != nullptr; }, true,
         true},
    };
    for (const auto& r : requests) {
        ZQGlobal::g_GameStop = false;
        ZQGlobal::g_bDamageFlag = true;
        // Each request must first succeed with nothing switched off. Otherwise a null result
        // further down could come from a broken request instead of a refusal.
        EXPECT_TRUE(r.ask()) << r.what;
        ZQGlobal::g_GameStop = true;
        EXPECT_EQ(r.ask(), !r.refusedWhenFrozen) << r.what << " while frozen";
        ZQGlobal::g_GameStop = false;
        ZQGlobal::g_bDamageFlag = false;
        EXPECT_EQ(r.ask(), !r.refusedWhenNumbersOff) << r.what << " with damage numbers off";
    }
    // The flag is global and the loop leaves it off, so it is put back for what follows.
    ZQGlobal::g_bDamageFlag = true;

    // clones already open run out their lifetimes while frozen
    GameObject* open = pool->RunParticle(mob, {}, {1, 1, 1}, "DieEffect_1", 1);
    ASSERT_NE(open, nullptr);
    // Frozen only after the clone is open, since this request would be refused while frozen. 1.1 s
    // then passes its 1 s lifetime.
    ZQGlobal::g_GameStop = true;
    Seconds(1.1f);
    EXPECT_FALSE(open->activeSelf());
    ZQGlobal::g_GameStop = false;
}

TEST_F(PoolTest, AnEmptyNameOrAMissingTemplateGivesNothingAndIsTriedAgain) {
    // Cleared so that the counts below cover this test's lines alone.
    engine::Log::Clear();
    EXPECT_EQ(pool->GetPrefab("", {1, 1, 1}, nullptr), nullptr);
    EXPECT_EQ(pool->RunParticle(nullptr, {}, {1, 1, 1}, "", 1), nullptr);
    EXPECT_EQ(pool->ShootParticle(nullptr, {}, mob, 1, "", 1), nullptr);
    EXPECT_EQ(pool->GetMissile("", 1), nullptr);
    EXPECT_EQ(pool->RunDamageText(mob, 1, 0, 5, ""), nullptr);
    EXPECT_EQ(pool->RunAvoidDamageText(mob, 2, ""), nullptr);
    int emptyLines = 0;
    for (const auto& e : engine::Log::Entries()) emptyLines += e.text.empty() ? 1 : 0;
    // Six requests with an empty name leave two lines, so the other four give up without logging.
    EXPECT_EQ(emptyLines, 2) << "the missile and the damage text log an empty line";
    EXPECT_TRUE(pool->m_Pool.empty()) << "no pool for an empty name";

    EXPECT_EQ(pool->RunParticle(nullptr, {}, {1, 1, 1}, "NoSuchEffect", 1), nullptr);
    EXPECT_EQ(pool->RunParticle(nullptr, {}, {1, 1, 1}, "NoSuchEffect", 1), nullptr);
    int misses = 0;
    for (const auto& e : engine::Log::Entries()) misses += e.text == "파일 없다!!  NoSuchEffect" ? 1 : 0;
    // One line for each request: the failure is not remembered, so a template registered later
    // could still be found.
    EXPECT_EQ(misses, 2) << "a missing template is looked for again";
    EXPECT_EQ(pool->GetPrefab("NoSuchPrefab", {1, 1, 1}, nullptr), nullptr);
    EXPECT_EQ(Clones(), 0);
}

TEST_F(PoolTest, ClonesWithoutLifetimeStayOpenAndClearClosesEveryLiveClone) {
    GameObject* box = pool->GetPrefab("PoolTest_Box", {1, 1, 1}, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), nullptr) << "no parent: the top of the scene";
    // Far longer than the lifetimes other requests use here.
    Seconds(10);
    EXPECT_TRUE(box->activeSelf()) << "lifetime 0 stays open";

    // Two clones under two anchors: destroying one anchor takes its clone along and leaves the
    // other clone open.
    GameObject* doomed = GameObject::Create("Doomed");
    GameObject* lost = pool->RunParticle(doomed, {}, {1, 1, 1}, "Hit_1", 5);
    GameObject* kept = pool->RunParticle(mob, {}, {1, 1, 1}, "Hit_1", 5);
    ASSERT_TRUE(lost && kept);
    engine::Destroy(doomed);
    // Destruction takes effect with the frame, so the list is looked at after one has passed.
    Frames(1);
    auto& hits = pool->m_Pool.at("Hit_1");
    EXPECT_EQ(hits.m_List.size(), 2u) << "the entry of a destroyed clone stays until the next clear";
    // The list holds one dead entry and one open clone, so nothing can be reused and it grows from
    // 2 to 3.
    GameObject* fresh = pool->RunParticle(mob, {}, {1, 1, 1}, "Hit_1", 5);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, kept);
    EXPECT_EQ(hits.m_List.size(), 3u) << "the destroyed entry is skipped, one more clone made";

    // Clear does two things: it drops entries whose clone is gone, here from 3 to 2, and it closes
    // the clones still alive, including those without a lifetime.
    pool->Clear();
    EXPECT_EQ(hits.m_List.size(), 2u);
    EXPECT_EQ(hits.m_List[0].Get(), kept->GetComponent<Pool_Lifetime>()) << "live entries keep their order";
    EXPECT_EQ(hits.m_List[1].Get(), fresh->GetComponent<Pool_Lifetime>());
    EXPECT_EQ(Open(), 0);
    for (GameObject* g : {box, kept, fresh}) EXPECT_EQ(g->parent(), pool->gameObject()) << g->name();
}

TEST_F(PoolTest, AFlightKeepsItsFirstDirectionAndALostTargetEndsItQuietly) {
    int callbacks = 0;
    auto counted = [&callbacks](GameObject*) { ++callbacks; };
    auto* shotObject = GameObject::Create("Shot");
    auto* shot = shotObject->AddComponent<Pool_Lifetime>();
    auto* target = GameObject::Create("Target");
    target->transform().position({10, 0, 0});

    // The part is started by hand on a plain object, so the flight is tested without the pool: 1 s
    // of life at speed 3 towards the target.
    shot->Begin(nullptr, POOLTYPE::PARTICLE, 1.0f, counted, {1, 1, 1}, target, 3);
    Frames(1);  // the direction is taken now
    // Moving the target after the direction is fixed tells a straight flight along x from one that
    // follows, which would gain height.
    target->transform().position({0, 10, 0});
    Seconds(0.5f);
    const Vector3 at = shotObject->transform().position();
    // Half a second at speed 3 is 1.5 units. The tolerance covers about one frame of travel, 0.1
    // at 30 frames a second.
    EXPECT_NEAR(at.x, 1.5f, 0.11f) << "straight along the first direction at speed 3";
    EXPECT_FLOAT_EQ(at.y, 0) << "it does not follow the target";
    engine::Destroy(target);  // gone later: it flies on
    // About 0.93 s have passed after this step, just short of the lifetime; the next 0.2 s go past
    // it.
    Seconds(0.4f);
    EXPECT_TRUE(shotObject->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(shotObject->activeSelf());
    EXPECT_EQ(callbacks, 1) << "the lifetime's end runs the close callback";

    auto* gone = GameObject::Create("Gone");
    // The same part starts again after closing, as a reused clone does. The target is destroyed
    // before the first frame, so there is no direction to take.
    shot->Begin(nullptr, POOLTYPE::PARTICLE, 1.0f, counted, {1, 1, 1}, gone, 3);
    engine::Destroy(gone);
    Frames(1);
    EXPECT_FALSE(shotObject->activeSelf()) << "a target gone at the first frame closes the clone";
    // The count stays at 1 from the first flight, so a close for a lost target is told apart from
    // a normal end.
    EXPECT_EQ(callbacks, 1) << "without the callback";
}

TEST_F(PoolTest, ParticlesStandAtTheirPointAnchoredOrInTheWorld) {
    GameObject* loose = pool->RunParticle(nullptr, {3, 4, 9}, {1, 1, 1}, "Hit_1", 2);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->parent(), pool->gameObject());
    ExpectNear(loose->transform().position(), {3, 4, 0}, "world x and y at depth 0");

    // Turning the anchor makes local and world places differ: local (3, 4) under the mob at (4, 0)
    // is (0, 3) in the world.
    mob->transform().localEulerAngles({0, 0, 90});
    GameObject* anchored = pool->RunParticle(mob, {3, 4, 9}, {1, 1, 1}, "Hit_1", 2);
    ExpectNear(anchored->transform().localPosition(), {3, 4, 0}, "local under the anchor");
    ExpectNear(anchored->transform().localEulerAngles(), {0, 0, 0}, "no rotation of its own");

    GameObject* edited = pool->RunParticle(nullptr, {}, {3, 3, 3}, "PoolTest_Edit", 2);
    ASSERT_NE(edited, nullptr);
    // The factor replaces the requested scale and does not multiply it, which would give 1.5.
    ExpectNear(edited->transform().localScale(), {0.5f, 0.5f, 0.5f}, "the editor's factor wins");

    auto* target = GameObject::Create("Target");
    // Same height and depth as the shot will have, so the way to the target is exactly along x.
    target->transform().position({6, 1, -1});
    GameObject* shot = pool->ShootParticle(nullptr, {1, 1, 5}, target, 5, "Hit_Fire", 1, nullptr, true);
    ASSERT_NE(shot, nullptr);
    // The z of 5 in the request is replaced, as for particles, but by -1 instead of 0.
    ExpectNear(shot->transform().position(), {1, 1, -1}, "shots fly at depth -1");
    ExpectNear(shot->transform().forward(), {1, 0, 0}, "facing the target");
    GameObject* plain = pool->ShootParticle(nullptr, {1, 1, 5}, target, 5, "Hit_Fire", 1);
    // The first shot is still open, so this is another clone, and its forward axis is the unturned
    // z.
    ExpectNear(plain->transform().forward(), {0, 0, 1}, "without the flag no turn");
}

TEST_F(PoolTest, EarlyClosesAndSwitchOnSpeeds) {
    GameObject* fx = pool->RunParticle(mob, {}, {1, 1, 1}, "PoolTest_Ends", 10);
    ASSERT_NE(fx, nullptr);
    // With a lifetime of 10 s and no time passing, the event alone can have closed the clone.
    fx->transform().Find("Clip")->gameObject()->GetComponent<AniEvent>()->OnEndEvent();
    EXPECT_FALSE(fx->activeSelf()) << "the event closes the nearest pooled part above it";
    EXPECT_EQ(fx->parent(), pool->gameObject());

    auto* loose = GameObject::Create("Loose");
    loose->AddComponent<AniEvent>()->OnEndEvent();
    EXPECT_FALSE(loose->activeSelf()) << "not pooled: the object switches off";

    GameObject* fast = pool->RunParticle(nullptr, {}, {1, 1, 1}, "PoolTest_Fast", 1);
    ASSERT_NE(fast, nullptr);
    auto* hidden = fast->transform().Find("Hidden")->gameObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(hidden->main().simulationSpeed(), 2) << "hidden systems too";
    // Set back to 1 by hand, so that the 2 found after the reuse must come from switching the
    // clone on and not from the first run.
    hidden->main().simulationSpeed(1);
    Seconds(1.1f);
    EXPECT_EQ(pool->RunParticle(nullptr, {}, {1, 1, 1}, "PoolTest_Fast", 1), fast);
    EXPECT_FLOAT_EQ(hidden->main().simulationSpeed(), 2) << "set again at every switch-on";
}

TEST_F(PoolTest, DamageAndMissTextsStandOverTheirActorAndEndWithTheirClip) {
    auto* over = GameObject::Create("TextDummy");
    // Standing in the middle of the view makes the expected place simple: x is 0 and y is just the
    // offset of the text.
    over->transform().position({0, ZQGlobal::CameraHeight, 0});  // the middle of the view
    DamageText* hit = pool->RunDamageText(over, 1234, 0, 5, "DamageText");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject()->parent(), MainUI::Instance()->m_gTempUI.Get());
    const engine::Vector2 p = engine::RectTransform::Of(hit->gameObject())->anchoredPosition();
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 100, 1e-3f) << "100 above the actor";
    EXPECT_TRUE(hit->m_kImage->gameObject()->activeSelf());
    EXPECT_FALSE(hit->m_kMissImage->gameObject()->activeSelf());
    auto* ani = hit->GetComponent<engine::Animation>();
    ASSERT_NE(ani, nullptr);
    EXPECT_TRUE(ani->IsPlaying("DamageText"));

    // The first text is still open, so the miss needs a clone of its own, and the step to the
    // right must show in its x.
    over->transform().position({1, ZQGlobal::CameraHeight, 0});
    DamageText* miss = pool->RunAvoidDamageText(over, 2, "DamageText");
    ASSERT_NE(miss, nullptr);
    EXPECT_NE(miss, hit);
    EXPECT_GT(engine::RectTransform::Of(miss->gameObject())->anchoredPosition().x, 0) << "right of the middle";
    EXPECT_TRUE(miss->m_kMissImage->gameObject()->activeSelf());
    EXPECT_FALSE(miss->m_kImage->gameObject()->activeSelf());
    // Both texts come from one template; the kind of request picks which image shows and which
    // clip plays.
    EXPECT_TRUE(miss->GetComponent<engine::Animation>()->IsPlaying("MIssText"));

    Seconds(1.1f);
    EXPECT_FALSE(hit->gameObject()->activeSelf()) << "the clip's end closes it before its 5 s";
    EXPECT_FALSE(miss->gameObject()->activeSelf());
}

TEST_F(PoolTest, ATenMinuteFightEndsWithAFlatCountOfLiveObjects) {
    // the calls a fight makes, the same in every 40 s stage run: the stage
    // rebuilt, nine mobs made on the ground, the hero swinging every second
    // (swing effect, hit effect, damage number, a miss every third swing), a
    // mob dying at every fourth hit (death effect, loot on the ground picked
    // up 1.5 s later, its object removed 2 s later), mobs hitting back every
    // two seconds with a missile, a skill shot every five seconds
    for (const char* name : {"Particle/PoolTest_Drop", "Particle/PoolTest_Missile"})
        engine::Templates::Register(name, [](GameObject& r) { r.AddComponent<engine::ParticleSystem>(); });
    auto* heroObject = hero->gameObject();
    auto* heroHit = GameObject::Create("HitDummy", heroObject);
    auto* heroText = GameObject::Create("TextDummy", heroObject);

    // Handles instead of pointers, because a body is destroyed 2 s after its last hit while its
    // entry stays in the list. A handle to a destroyed object tests false.
    struct Mob {
        engine::Handle<GameObject> body, hit, text;
        int hits = 0;
    };
    std::vector<Mob> mobs;
    std::vector<std::pair<int, engine::Handle<GameObject>>> pickups;  // frame, loot
    // 40 s at 30 frames a second, 1200 frames.
    constexpr int kRun = 40 * 30;
    std::vector<int> liveAtRunEnd, clonesAtRunEnd;

    // Walks the whole scene from its roots. The inner function is a std::function because it has
    // to call itself.
    auto countLive = [] {
        std::function<int(GameObject*)> count = [&](GameObject* g) {
            int n = 1;
            for (const auto& c : g->children()) n += count(c.get());
            return n;
        };
        int n = 0;
        for (GameObject* r : engine::Runtime::Roots()) n += count(r);
        return n;
    };

    // 18000 frames make 15 runs, so growth of even one object per run would show in the counts.
    for (int frame = 0; frame < 600 * 30; ++frame) {
        const int f = frame % kRun;
        if (f == 0) {
            if (frame > 0) {
                // Counted before the stage is rebuilt, so the figures describe the end of the run
                // before. Frame 0 has no such run.
                liveAtRunEnd.push_back(countLive());
                clonesAtRunEnd.push_back(Clones());
            }
            stage->Show(1 + frame / kRun, ZQEnum::STAGETYPE::STAGE);
            mobs.clear();
            // Due frames count from the start of a run, so a pickup left over would come due in
            // the next one.
            pickups.clear();
            for (int i = 0; i < 9; ++i) {
                auto* body = GameObject::Create("Mob" + std::to_string(i), stage->GetStageDir());
                body->transform().localPosition({3.0f + 1.5f * static_cast<float>(i), 0, 0});
                mobs.push_back({engine::Handle<GameObject>(body),
                                engine::Handle<GameObject>(GameObject::Create("HitDummy", body)),
                                engine::Handle<GameObject>(GameObject::Create("TextDummy", body))});
            }
        }
        Mob* front = nullptr;
        // The first mob that is alive and has fewer than four hits. A mob with four is dying: its
        // body stays for 2 s but must not be hit again.
        for (auto& m : mobs)
            if (m.body && m.hits < 4) {
                front = &m;
                break;
            }
        if (front && f % 30 == 0) {
            pool->RunParticle(nullptr, heroObject->transform().position() + Vector3{1, 0, 0}, {1, 1, 1}, "Swordslash2",
                              2);
            // Swings 2, 5, 8 and so on miss, so the first mob is hit at seconds 0, 1, 3 and 4 and
            // dies at frame 120. The 40 swings of a run make 27 hits, enough for six of the nine
            // mobs, so the targets do not run out.
            if ((f / 30) % 3 == 2) {
                pool->RunAvoidDamageText(front->text.Get(), 2, "DamageText");
            } else {
                pool->RunDamageText(front->text.Get(), 100.0 + f, (f / 30) % 3, 5, "DamageText");
                pool->RunParticle(front->hit.Get(), {0, 0, -0.8f}, {1, 1, 1}, "Hit_1", 2);
                if (++front->hits == 4) {
                    pool->RunParticle(front->body.Get(), {}, {1, 1, 1}, "DieEffect_1", 2);
                    const Vector3 at = front->body->transform().localPosition();
                    // Its 60 s outlast the run, so the pickup is what closes it.
                    GameObject* loot =
                        pool->RunParticle(stage->GetStageTransform(), {at.x, 1, 0}, {1, 1, 1}, "PoolTest_Drop", 60);
                    // 45 frames are 1.5 s. The last death of a run falls on frame 1020 and its
                    // pickup on 1065, before the run ends at 1200.
                    pickups.emplace_back(f + 45, engine::Handle<GameObject>(loot));
                    engine::Destroy(front->body.Get(), 2);
                }
            }
        }
        // Frames 15, 75, 135 and so on, between the hero's swings.
        if (front && f % 60 == 15) {
            pool->GetMissile("PoolTest_Missile", 1.2f);
            pool->RunDamageText(heroText, 7, 1, 5, "DamageText");
            pool->RunParticle(heroHit, {0, 0, -0.8f}, {1, 1, 1}, "HIt_2", 2);
        }
        if (front && f % 150 == 20)
            pool->ShootParticle(nullptr, {front->body->transform().position().x, 4, 0}, front->body.Get(), 20,
                                "Hit_Fire", 0.1f);
        for (auto& [due, loot] : pickups)
            if (due == f && loot) {
                // The place is read before closing, because a closed clone moves under the pool
                // manager.
                const Vector3 at = loot->transform().position();
                loot->GetComponentInParent<Pool_Lifetime>()->Close();
                pool->RunParticle(nullptr, at, {1, 1, 1}, "effect_gold", 0.3f);
            }
        // Starts again from 0 with each run and gains 1.5 units a second, and is set before the
        // background step below.
        hero->m_fDist = static_cast<float>(f) * 0.05f;
        stage->BkRun();
        Frames(1);
    }
    // The loop counts at the start of runs 2 to 15, which gives 14 figures; the last run is added
    // here.
    liveAtRunEnd.push_back(countLive());
    clonesAtRunEnd.push_back(Clones());

    ASSERT_EQ(liveAtRunEnd.size(), 15u);
    EXPECT_GT(clonesAtRunEnd.front(), 10) << "the fight did use the pools";
    // after the first runs every run ends with the same objects alive
    for (std::size_t i = 2; i < liveAtRunEnd.size(); ++i) {
        // The second run is the measure, since the pools may still be growing in the first.
        EXPECT_EQ(liveAtRunEnd[i], liveAtRunEnd[1]) << "objects alive after run " << i + 1;
        EXPECT_EQ(clonesAtRunEnd[i], clonesAtRunEnd[1]) << "pooled clones after run " << i + 1;
    }
    std::size_t entries = 0;
    for (const auto& [name, p] : pool->m_Pool) entries += p.m_List.size();
    // The lists keep entries of destroyed clones until a clear, so their total may exceed the live
    // clones but must stay under twice that number.
    EXPECT_LT(entries, 2u * static_cast<std::size_t>(clonesAtRunEnd.back())) << "dead entries do not pile up";
}
