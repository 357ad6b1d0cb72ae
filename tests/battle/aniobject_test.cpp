// The animated actor layer: clip names, skins and the box trigger at
// creation, the timed clip's steps on the virtual clock, the release of an
// actor whatever ends its clip routine, hit and death clips, the hit flash,
// and the player figures of the screens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/SpineAttach.h"
#include "battle/ZQAniObject.h"
#include "battle/ZQHero.h"
#include "battle/ZQUser.h"
#include "data/ZQArrayManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SkeletonAnimation.h"
#include "tests/support/GameFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Time;
using engine::spine::SkeletonAnimation;
using engine::spine::SkeletonDataAsset;
using ZQEnum::AnimState;

namespace {

// An animated actor whose attack and run time scales the test chooses.
struct Dancer : ZQAniObject {
    ENGINE_COMPONENT(Dancer, ZQAniObject)
    float attackScale = 1;
    float runScale = 1;
    float GetAttackTimeScale() override { return attackScale; }
    float GetRunTimeScale() override { return runScale; }
};
ENGINE_NO_METHODS(Dancer)

// An attacker that hits nothing against an actor without avoid.
struct Blind : ZQObject {
    ENGINE_COMPONENT(Blind, ZQObject)
    double GetHitValue() override { return 0; }
};
ENGINE_NO_METHODS(Blind)

class AniObjectTest : public zqtest::GameFixture {
protected:
    // An actor object with its anchors and a hero skeleton on a child.
    template <class T>
    T* MakeActor(const std::string& name = "actor") {
        auto* root = GameObject::Create(name);
        auto* body = GameObject::Create("Body", root);
        GameObject::Create("HitDummy", root);
        GameObject::Create("TextDummy", root);
        SkeletonAnimation::AddToGameObject(body, engine::Resources::Load<SkeletonDataAsset>("Spine/Hero"));
        return root->AddComponent<T>();
    }
    static SkeletonAnimation* Skel(ZQAniObject* a) { return a->m_kskeletonAnimation.Get(); }
    static std::string Clip(ZQAniObject* a) {
        auto e = Skel(a)->state()->GetCurrent(0);
        return e ? e->Animation()->Name() : std::string();
    }
    static bool ClipLoops(ZQAniObject* a) { return Skel(a)->state()->GetCurrent(0)->Loop(); }
    static Color Black(ZQAniObject* a) {
        engine::MaterialPropertyBlock block;
        Skel(a)->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
        return block.GetColor("_Black");
    }
    // Steps one frame at a time until pred holds; the scaled time it first held.
    static double TimeWhen(const std::function<bool()>& pred, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return Time::timeAsDouble();
            engine::Runtime::Step();
        }
        return -1;
    }
};

}  // namespace

TEST_F(AniObjectTest, ClipNamesByState) {
    auto* a = GameObject::Create("a")->AddComponent<ZQAniObject>();
    const std::pair<int, const char*> names[] = {
        {0, "run"}, {1, "attack01"}, {2, "attack02"}, {3, "hit"}, {4, "die"}, {5, "skill01"},
        {8, "skill04"}, {9, "skill05"}, {10, "idle"}, {11, "idle"}, {12, "attack03"}, {13, "attack04"},
        {14, "idle"}, {-1, "idle"},
    };
    for (const auto& [state, name] : names)
        EXPECT_EQ(a->GetAniString(static_cast<AnimState>(state)), name) << state;
}

TEST_F(AniObjectTest, CreateWearsTheSkinAndGetsABoxTrigger) {
    auto* a = MakeActor<Dancer>();
    a->transform().localScale({2, 2, 1});
    // what the skeleton draws: 3 x 4 around (0, 2) of its object
    auto* skel = a->GetComponentInChildren<SkeletonAnimation>(true);
    skel->GetComponent<engine::MeshRenderer>()->localBounds({{0, 2, 0}, {3, 4, 0}});
    skel->skeleton()->FindSlot("weapon")->Attachment(nullptr);

    a->Create("skin3", 5, 0, 0);
    ASSERT_TRUE(a->m_kSkeleton);
    EXPECT_EQ(a->m_kSkeleton->Skin()->Name(), "skin3");
    EXPECT_TRUE(a->m_kSkeleton->FindSlot("weapon")->Attachment());  // back to the setup pose
    auto* box = a->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FLOAT_EQ(box->size().x, 3);  // in the actor's own units: the scale sizes it again
    EXPECT_FLOAT_EQ(box->size().y, 4);
    EXPECT_FLOAT_EQ(box->offset().y, 2);
    const engine::Box2D world = box->bounds();
    EXPECT_FLOAT_EQ(world.maxY - world.minY, 8);

    // a box of its own is kept, only marked a trigger
    auto* b = MakeActor<Dancer>("b");
    auto* own = b->AddComponent<engine::BoxCollider2D>();
    own->size({0.5f, 0.5f});
    b->Create("skin1", 6, 0, 0);
    EXPECT_EQ(b->gameObject()->GetComponents<engine::BoxCollider2D>().size(), 1u);
    EXPECT_TRUE(own->isTrigger());
    EXPECT_FLOAT_EQ(own->size().x, 0.5f);
}

TEST_F(AniObjectTest, TimedClipStepsAtTheirTimes) {
    struct Case {
        const char* name;
        const char* clip;
        float start, event, timeScale, attackScale;
        float length;      // what SetAnimation returns
        double atStart, atEvent, released;  // scaled seconds after the call
    };
    const double frame = Time::kFrame;
    const Case cases[] = {
        // the hero's swing: the last wait is 0.6 - 0.45 - 0.15 = 0, one frame
        {"swing", "attack01", 0.15f, 0.45f, 1, 1, 0.6f, 0.15, 0.45, 0.45 + frame},
        {"missing clip", "nope", 0.1f, 0.3f, 1, 1, 0.5f, 0.1, 0.3, 0.4},
        {"under time scale 2", "nope", 0.1f, 0.3f, 2, 1, 0.5f, 0.1, 0.3, 0.4},
        {"under time scale 0.5", "attack02", 0.1f, 0.4f, 0.5f, 1, 0.7f, 0.1, 0.4, 0.6},
        {"event before start", "nope", 0.2f, 0.1f, 1, 1, 0.5f, 0.2, 0.2 + frame, 0.2 + frame + 0.2},
        // a faster picture leaves the steps where they are
        {"attack scale 3", "attack02", 0.1f, 0.4f, 1, 3, 0.7f, 0.1, 0.4, 0.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        Time::timeScale(c.timeScale);
        engine::Runtime::Step();
        auto* a = MakeActor<Dancer>();
        a->Create("skin1", 1, 0, 0);
        a->attackScale = c.attackScale;
        double atStart = -1, atEvent = -1;
        const double t0 = Time::timeAsDouble();
        EXPECT_FLOAT_EQ(a->SetAnimation(
                            c.clip, [&] { atStart = Time::timeAsDouble() - t0; }, c.start,
                            [&] { atEvent = Time::timeAsDouble() - t0; }, c.event),
                        c.length);
        EXPECT_TRUE(a->IsPlay());
        const double released = TimeWhen([&] { return !a->IsPlay(); }) - t0;
        // every step lands in the first frame at or after its time
        const double slack = Time::kFrame * c.timeScale + 1e-4;
        EXPECT_GE(atStart, c.atStart - 1e-4);
        EXPECT_LT(atStart, c.atStart + slack);
        EXPECT_GE(atEvent, c.atEvent - 1e-4);
        EXPECT_LT(atEvent, c.atEvent + 2 * slack);
        EXPECT_GE(released, c.released - 1e-4);
        EXPECT_LT(released, c.released + 3 * slack);
    }
    Time::timeScale(1);
}

TEST_F(AniObjectTest, TimedClipPlaysOnceAtTheAttackScaleAndReturnsToTheRun) {
    auto* a = MakeActor<Dancer>();
    a->Create("skin1", 1, 0, 0);
    a->attackScale = 3;
    a->runScale = 1.5f;
    EXPECT_FLOAT_EQ(a->SetAnimation(AnimState::attack01, nullptr, 0.1f, nullptr, 0.2f), 0.6f);
    EXPECT_EQ(a->CurrentAnimation, "attack01");
    EXPECT_EQ(Clip(a), "attack01");
    EXPECT_FALSE(ClipLoops(a));
    EXPECT_FALSE(Skel(a)->loop());
    EXPECT_FLOAT_EQ(Skel(a)->timeScale(), 3);  // the picture, not the routine, goes faster

    // a second timed clip while one plays changes nothing
    EXPECT_EQ(a->SetAnimation("attack02", nullptr, 0, nullptr, 0), 0.0f);
    EXPECT_EQ(a->CurrentAnimation, "attack01");

    TimeWhen([&] { return !a->IsPlay(); });
    EXPECT_EQ(Clip(a), "run");
    EXPECT_TRUE(ClipLoops(a));
    EXPECT_FLOAT_EQ(Skel(a)->timeScale(), 1.5f);

    // run and idle as timed clips play at scale 1 whatever the attack scale
    engine::Runtime::Step();
    a->SetAnimation("idle", nullptr, 0.1f, nullptr, 0.2f);
    EXPECT_FLOAT_EQ(Skel(a)->timeScale(), 1);
}

TEST_F(AniObjectTest, ActorCanAttackAgainWhateverStoppedItsClip) {
    struct Case {
        const char* name;
        std::function<void(ZQHero*)> stop;
        bool insideStartStep;  // the stop comes from the clip's own start callback
    };
    const Case cases[] = {
        {"by its handle", [](ZQHero* a) { a->StopCoroutine(a->m_NowCoroutine); }, false},
        {"by name", [](ZQHero* a) { a->StopCoroutine("IAnimation"); }, false},
        {"every routine", [](ZQHero* a) { a->StopAllCoroutines(); }, false},
        {"object deactivated",
         [](ZQHero* a) {
             a->gameObject()->SetActive(false);
             a->gameObject()->SetActive(true);
         },
         false},
        {"shown again",
         [](ZQHero* a) {
             a->Show(false);
             a->Show(true);
         },
         false},
        {"inside its own step", [](ZQHero* a) { a->StopAllCoroutines(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        engine::Runtime::Step();
        auto* a = MakeActor<ZQHero>("Hero");
        a->m_visible = GameObject::Create("Visible", a->gameObject());
        a->Create("skin1", 1, 0, 0);
        int events = 0;
        CallBackFunction onStart = c.insideStartStep ? CallBackFunction([&] { c.stop(a); }) : nullptr;
        ASSERT_GT(a->SetAnimation("attack01", onStart, 0.1f, [&] { ++events; }, 0.3f), 0.0f);
        engine::Runtime::Step(c.insideStartStep ? 4 : 2);
        if (!c.insideStartStep) c.stop(a);

        EXPECT_FALSE(a->IsPlay());
        engine::Runtime::Step(30);
        EXPECT_EQ(events, 0);  // the stopped routine runs no further step
        EXPECT_FLOAT_EQ(a->SetAnimation("attack01", nullptr, 0.1f, [&] { ++events; }, 0.3f), 0.6f);
        EXPECT_TRUE(a->IsPlay());
        TimeWhen([&] { return !a->IsPlay(); });
        EXPECT_EQ(events, 1);
    }

    // an actor switched off cannot start one, and is not left holding it
    auto* off = MakeActor<Dancer>("off");
    off->Create("skin1", 1, 0, 0);
    off->gameObject()->SetActive(false);
    EXPECT_EQ(off->SetAnimation("attack01", nullptr, 0.1f, nullptr, 0.3f), 0.0f);
    EXPECT_FALSE(off->IsPlay());
}

TEST_F(AniObjectTest, HitAndDeathClips) {
    auto* a = MakeActor<Dancer>();
    a->Create("skin1", 1, 0, 0);
    a->SetMove();
    EXPECT_EQ(Clip(a), "run");
    a->SetHit();
    EXPECT_EQ(Clip(a), "hit");
    EXPECT_FALSE(ClipLoops(a));
    engine::Runtime::Step(16);  // 0.533 s: back to idle
    EXPECT_EQ(Clip(a), "idle");
    EXPECT_TRUE(ClipLoops(a));

    a->SetHit();
    engine::Runtime::Step(3);
    a->SetDie();
    EXPECT_TRUE(a->IsDie());
    EXPECT_EQ(Clip(a), "die");
    EXPECT_FALSE(ClipLoops(a));
    engine::Runtime::Step(15);  // the hit's NextAni comes and does nothing on the dead
    EXPECT_EQ(Clip(a), "die");
    a->SetMove();
    EXPECT_EQ(Clip(a), "die");
    a->SetIdle();  // idling is allowed to the dead
    EXPECT_EQ(Clip(a), "idle");
    engine::Handle<Dancer> kept(a);
    engine::Runtime::Step(60);
    EXPECT_FALSE(kept.Get());

    // a skeleton without the clip keeps the current one
    auto* mob = GameObject::Create("mob");
    SkeletonAnimation::AddToGameObject(mob, engine::Resources::Load<SkeletonDataAsset>("Spine/Mob_Slime"));
    auto* slime = mob->AddComponent<Dancer>();
    slime->Create("skin1", 2, 0, 0);
    slime->SetIdle();
    slime->SetMove();  // the slime has no run clip
    EXPECT_EQ(Clip(slime), "idle");
}

TEST_F(AniObjectTest, HitFlashSetsAndRestoresTheBlackColour) {
    auto* a = MakeActor<Dancer>();
    a->Create("skin1", 1, 0, 0);
    a->HitColor(Color::white());
    EXPECT_EQ(Black(a), Color::white());
    engine::Runtime::Step(3);
    a->SetColor({0.5f, 0.5f, 0.5f, 1});  // the skeleton's own colour is another thing
    EXPECT_EQ(a->m_kSkeleton->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Black(a), Color::white());
    engine::Runtime::Step(6);  // 0.3 s
    EXPECT_EQ(Black(a), Color::black());

    // a miss flashes yellow; overlapping flashes each restore at their own end
    a->NTeam = 1;
    a->SetMaxHP(100);
    auto* blind = GameObject::Create("blind")->AddComponent<Blind>();
    blind->NTeam = 2;
    EXPECT_FALSE(a->Hit(blind));
    EXPECT_EQ(Black(a), (Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}));
    engine::Runtime::Step(3);
    a->HitColor(Color::white());
    engine::Runtime::Step(6);
    EXPECT_EQ(Black(a), Color::black());  // the first one's end, during the second
    a->HitColor(Color::white());
    EXPECT_EQ(Black(a), Color::white());
    EXPECT_EQ(a->GetHP(), 100);
}

namespace {

class UserFigureTest : public AniObjectTest {
protected:
    ZQUser* MakeUser(int selectWeapon) {
        auto* root = GameObject::Create("User");
        auto* body = GameObject::Create("Body", root);
        GameObject::Create("HitDummy", root);
        GameObject::Create("TextDummy", root);
        SkeletonAnimation::AddToGameObject(body, engine::Resources::Load<SkeletonDataAsset>("Spine/Hero"));
        auto* attach = body->AddComponent<SpineAttach>();
        attach->atlasAsset = engine::Resources::Load<engine::spine::AtlasAsset>("Spine/Hero_Atlas");
        attach->m_szSlot = "weapon";
        auto* user = root->AddComponent<ZQUser>();
        user->m_WeaponAttach = attach;
        user->SelectWeapon = selectWeapon;
        return user;
    }
    static std::string Weapon(ZQUser* u) {
        auto a = u->m_kSkeleton->FindSlot("weapon")->Attachment();
        auto region = a ? std::dynamic_pointer_cast<engine::spine::RegionAttachment>(a) : nullptr;
        return region && region->RendererObject() ? region->RendererObject()->name : std::string();
    }
};

}  // namespace

TEST_F(UserFigureTest, CreateWearsTheSkinAndTheWeaponAtItsIndex) {
    // no inventory: the skin's own weapon
    ZQUser* bare = MakeUser(2);
    bare->Create("skin2", 0, 0, 0);
    EXPECT_EQ(bare->m_kSkeleton->Skin()->Name(), "skin2");
    EXPECT_EQ(Weapon(bare), "sword/sword1");
    EXPECT_EQ(bare->m_szDie, "DieEffect_1");
    EXPECT_EQ(bare->m_szHit, "HIt_2");
    EXPECT_EQ(Clip(bare), "idle");
    EXPECT_TRUE(ClipLoops(bare));

    BootToGame();
    engine::Runtime::Step();
    ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
    ASSERT_TRUE(ZQArrayManager::Instance()->IsInit());
    ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
    ASSERT_GT(ZQInvenManager::Instance()->Weapon.size(), 3u);

    struct Case {
        int index;
        const char* weapon;
    };
    for (const Case c : {Case{2, "sword/sword3"}, Case{0, "sword/sword1"}, Case{999, "sword/sword1"},
                         Case{-1, "sword/sword1"}}) {
        SCOPED_TRACE(c.index);
        ZQUser* u = MakeUser(c.index);
        u->Create("skin4", 0, 0, 0);
        EXPECT_EQ(u->m_kSkeleton->Skin()->Name(), "skin4");
        EXPECT_EQ(Weapon(u), c.weapon);
        EXPECT_EQ(Clip(u), "idle");
    }
}

TEST_F(UserFigureTest, TheGameSceneHeroWearsItsBodyAndShakesWhenStunned) {
    BootToGame();
    engine::Runtime::Step();
    ZQHero* hero = ZQHero::Instance();
    ASSERT_TRUE(hero);
    hero->Create("skin2", 7, 0, 0);
    EXPECT_EQ(zqtest::WornBy(*hero).skin, "skin2");
    hero->Show(true);
    hero->StunMove();
    ASSERT_TRUE(hero->m_Ani);
    EXPECT_TRUE(hero->m_Ani->IsPlaying("Stun"));
    engine::Runtime::Step(20);  // the half-second shake ends where it began
    EXPECT_FALSE(hero->m_Ani->IsPlaying("Stun"));
    EXPECT_FLOAT_EQ(hero->m_visible->transform().localPosition().x, 0);
}
