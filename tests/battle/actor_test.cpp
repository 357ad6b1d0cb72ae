// The battle actor base: the hit rule (refusals, hit chance, damage and
// death), the removal of the dead and what refers to them, and the small
// operations the rest of the battle leans on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/DamageBall.h"
#include "battle/ZQMob.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQObject.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "lib/ZQMath.h"
#include "tests/support/GameFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Time;
using engine::Vector3;

namespace {

// An actor whose attack values the test sets and whose reactions it records.
struct Fighter : ZQObject {
    ENGINE_COMPONENT(Fighter, ZQObject)
    double damage = 10;
    // With the default 100 against an avoid of 0 the hit chance is 1, so a blow between two plain
    // fighters of different teams lands without luck until a test changes either value.
    double hitValue = 100;
    double avoidValue = 0;
    struct Reaction {
        double damage;
        bool critical, critical2;
    };
    std::vector<Reaction> reactions;
    std::vector<Color> flashes;

    double GetTotalDamage() override { return damage; }
    double GetHitValue() override { return hitValue; }
    double GetAvoidValue() override { return avoidValue; }
    // Records first and then forwards, so the base class still reacts as usual. A blow that misses
    // or is refused leaves no entry, which lets the tests count landed blows by the size of this
    // list.
    void HitReAction(double d, bool c, bool c2) override {
        reactions.push_back({d, c, c2});
        ZQObject::HitReAction(d, c, c2);
    }
    // Does not forward to the base class: the colour is just noted, so a miss can be recognised by
    // its entry here.
    void HitColor(Color c) override { flashes.push_back(c); }
};
ENGINE_NO_METHODS(Fighter)

const Color kMissYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

class ActorTest : public zqtest::GameFixture {
protected:
    // SetMaxHP also fills the current HP, so the fighter comes back at full health and a test that
    // wants less must lower it afterwards.
    static Fighter* MakeFighter(const std::string& name, int team, double hp) {
        auto* f = GameObject::Create(name)->AddComponent<Fighter>();
        f->NTeam = team;
        f->SetMaxHP(hp);
        return f;
    }
};

}  // namespace

TEST_F(ActorTest, HitRule) {
    // The defaults describe a refused blow that changes nothing, so a row names just what differs
    // from that. Designated initializers must follow the order of declaration, which matters when
    // a field is added or moved.
    struct Case {
        const char* name;
        bool frozen = false, attackerDead = false, sameTeam = false;
        double targetHP = 100, hitValue = 100, avoidValue = 0, damage = 30;
        bool critical = false, critical2 = false;
        // expected
        bool landed = false;
        double hpAfter = 100;
        bool passed = false;  // got past the refusals: killer noted, attacker's hit list grows
        bool reacted = false, missed = false, dead = false;
    };
    const Case cases[] = {
        {.name = "frozen", .frozen = true},
        {.name = "dead attacker", .attackerDead = true},
        {.name = "no HP left", .targetHP = 0, .hpAfter = 0},
        {.name = "same team", .sameTeam = true},
        {.name = "lands", .landed = true, .hpAfter = 70, .passed = true, .reacted = true},
        {.name = "critical", .critical = true, .landed = true, .hpAfter = 70, .passed = true, .reacted = true},
        {.name = "second critical", .critical = true, .critical2 = true, .landed = true, .hpAfter = 70,
         .passed = true, .reacted = true},
        {.name = "both values 0 miss", .hitValue = 0, .avoidValue = 0, .passed = true, .missed = true},
        {.name = "avoid 0 always lands", .hitValue = 1, .avoidValue = 0, .landed = true, .hpAfter = 70,
         .passed = true, .reacted = true},
        {.name = "more than the HP kills", .damage = 150, .hpAfter = 0, .passed = true, .reacted = true,
         .dead = true},
        {.name = "exactly the HP kills", .damage = 100, .hpAfter = 0, .passed = true, .reacted = true,
         .dead = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        // A global flag, so it is written for every case; otherwise the frozen case would refuse
        // the blows of the cases after it.
        ZQGlobal::g_GameStop = c.frozen;
        Fighter* attacker = MakeFighter("attacker", 2, 100);
        Fighter* target = MakeFighter("target", c.sameTeam ? 2 : 1, 100);
        Fighter* earlier = MakeFighter("earlier", 3, 100);
        // Set directly, after the maximum: the target can stand at 0 HP without having gone
        // through a killing blow.
        target->m_NowHP = c.targetHP;
        // A killer planted beforehand tells the two outcomes apart: a refused blow leaves this one
        // in place, while a miss or a landed blow replaces it with the attacker.
        target->m_gKiller = earlier;
        target->avoidValue = c.avoidValue;
        attacker->hitValue = c.hitValue;
        attacker->damage = c.damage;
        attacker->m_bDieFlag = c.attackerDead;
        attacker->m_bCriDamage = c.critical;
        attacker->m_bCriDamage2 = c.critical2;

        // True means landed and left standing: 30 off 100 leaves 70 and returns true, while 100 or
        // 150 leaves 0 and returns false although the target did react.
        EXPECT_EQ(target->Hit(attacker), c.landed);
        EXPECT_EQ(target->GetHP(), c.hpAfter);
        EXPECT_EQ(target->m_gKiller.Get(), c.passed ? static_cast<ZQObject*>(attacker) : earlier);
        EXPECT_EQ(attacker->IsHitter(target), c.passed);
        // An ASSERT, because the lines below read element 0 and must not run on an empty list.
        ASSERT_EQ(target->reactions.size(), c.reacted ? 1u : 0u);
        if (c.reacted) {
            // The reaction gets the full damage, not the HP really lost: 150 against 100 HP is
            // reported as 150 while the HP stops at 0.
            EXPECT_EQ(target->reactions[0].damage, c.damage);
            // The critical flags are handed on and do not scale the damage here: the critical rows
            // still go from 100 to 70.
            EXPECT_EQ(target->reactions[0].critical, c.critical);
            EXPECT_EQ(target->reactions[0].critical2, c.critical2);
        }
        ASSERT_EQ(target->flashes.size(), c.missed ? 1u : 0u);
        if (c.missed) {
            EXPECT_EQ(target->flashes[0], kMissYellow);
        }
        EXPECT_EQ(target->IsDie(), c.dead);
    }
    ZQGlobal::g_GameStop = false;
}

TEST_F(ActorTest, HitChanceOfHitValueAgainstAvoid) {
    // Widened from float on purpose: 0.1f is not the same double as 0.1, and the difference is
    // larger than EXPECT_DOUBLE_EQ tolerates.
    const double f01 = static_cast<double>(0.1f);
    const double f096 = static_cast<double>(0.96f);
    struct Case {
        double hit, avoid, chance;
    };
    // The rows follow hit / (hit + avoid), raised to at least 0.1, or to at least 0.96 once the
    // hit value is above 50. So 40 against 60 stays at 0.4, while 60 against 40 gives 0.6 and
    // becomes 0.96.
    const Case cases[] = {
        {30, 270, f01},   // 1 - 2.7 / 3.0: at the floor
        {30, 1000, f01},  // about 0.029, raised
        {60, 1000, f096}, // about 0.057, raised: hit value above 50
        {50, 1000, f01},  // exactly 50 keeps the low floor
        {60, 40, f096},
        {40, 60, 0.4},
        {0, 0, 0},        // nothing to weigh: a miss, never 0/0
        {0, 50, f01},
        {100, 0, 1},
        {1, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ZQObject::HitChance(c.hit, c.avoid), c.chance) << c.hit << " vs " << c.avoid;

    // the roll uses that chance: share of hits over many tries on a target
    // that never runs out of HP
    struct Roll {
        double hit, avoid, lo, hi;
    };
    // The bounds leave more than four standard deviations around the expected share: for 0.1 over
    // 2000 tries one deviation is about 0.007, and the margin is 0.03.
    for (const Roll r : {Roll{30, 1000, 0.07, 0.13}, Roll{60, 1000, 0.94, 0.98}}) {
        // A fixed seed makes the rolls repeat from run to run, so the measured share does not
        // vary.
        engine::Device::Seed(11);
        Fighter* attacker = MakeFighter("a", 2, 100);
        Fighter* target = MakeFighter("t", 1, 100);
        // A landed blow then takes nothing. With real damage the target would reach 0 HP, further
        // blows would be refused, and the total checked below would fall short of the tries.
        attacker->damage = 0;
        attacker->hitValue = r.hit;
        target->avoidValue = r.avoid;
        const int tries = 2000;
        for (int i = 0; i < tries; ++i) target->Hit(attacker);
        const double share = static_cast<double>(target->reactions.size()) / tries;
        EXPECT_GT(share, r.lo) << r.hit;
        EXPECT_LT(share, r.hi) << r.hit;
        // Each try must end in exactly one reaction or one miss flash, which also proves that none
        // was refused.
        EXPECT_EQ(target->reactions.size() + target->flashes.size(), static_cast<std::size_t>(tries));
    }
}

TEST_F(ActorTest, DeadActorIsRemovedTwoSecondsLaterAndEveryReferenceReadsAbsent) {
    auto* mgr = GameObject::Create("ZQMobManager")->AddComponent<ZQMobManager>();
    GameObject::Create("ZQHeroManager")->AddComponent<ZQHeroManager>();  // a mob dies only in a game scene
    Fighter* hero = MakeFighter("hero", 1001, 100);
    Fighter* other = MakeFighter("other", 5, 100);
    auto* mobObject = GameObject::Create("mob");
    GameObject::Create("HitDummy", mobObject);
    auto* mob = mobObject->AddComponent<ZQMob>();
    mob->Create("mob", 7, 0, 0);
    // Comes after Create because the base actor's Create assigns a team of its own, as the test
    // below shows with id 42 becoming 1042.
    mob->NTeam = 1;
    mob->SetMaxHP(20);
    mgr->m_kMoblist.emplace_back(mob);
    // From here on the places that can refer to the mob are filled one by one. They are checked
    // for null at the end, and one left unset would pass that check without proving anything.
    ZQMob::g_Boss = mob;
    ZQObject::g_kSelectObject = mob;
    hero->SetTarget(mob);
    other->Hit(mob);  // the mob attacked first: it is the other's killer
    ASSERT_EQ(other->m_gKiller.Get(), mob);

    hero->damage = 25;
    EXPECT_FALSE(mob->Hit(hero));  // a kill is no hit that leaves the target standing
    EXPECT_TRUE(mob->IsDie());
    EXPECT_EQ(mob->GetHP(), 0);
    EXPECT_FALSE(mob->Hit(hero));  // nothing more lands on the dead
    // The count drops at the moment of death, while the object itself stays for two more seconds.
    EXPECT_EQ(mgr->GetMobCount(), 0);

    const double died = Time::timeAsDouble();
    // The raw pointer dangles once the mob is destroyed, so its removal is observed through a
    // handle, which then reads null.
    engine::Handle<ZQMob> kept(mob);
    engine::Runtime::RunUntil([&] { return Time::timeAsDouble() >= died + 1.9; }, 100);
    EXPECT_TRUE(kept.Get());  // still there while the death clip plays
    // One frame of slack, since a wait ends in the first frame at or after its due time.
    engine::Runtime::RunUntil([&] { return Time::timeAsDouble() >= died + 2.0 + Time::kFrame; }, 100);

    EXPECT_FALSE(kept.Get());
    EXPECT_EQ(hero->GetTarget(), nullptr);
    EXPECT_EQ(other->m_gKiller.Get(), nullptr);
    EXPECT_EQ(hero->m_kDetected.back().Get(), nullptr);
    EXPECT_EQ(ZQMob::g_Boss.Get(), nullptr);
    EXPECT_EQ(ZQObject::g_kSelectObject.Get(), nullptr);
    EXPECT_EQ(ZQGlobal::FindObject("Target"), nullptr);
    // The slot stays in the list and just reads null, which is why the string still counts one mob
    // in total.
    EXPECT_EQ(mgr->m_kMoblist[0].Get(), nullptr);
    EXPECT_EQ(mgr->MobCountString(), "0/1");
}

TEST_F(ActorTest, CreateNamesWiresAndTeamsTheActor) {
    auto* root = GameObject::Create("template");
    auto* body = GameObject::Create("Body", root);
    auto* hit = GameObject::Create("hitdummy", body);  // found ignoring case
    hit->transform().localPosition({2, 1, 0});
    GameObject::Create("TextDummy", root);
    auto* ballObject = GameObject::Create("Ball", body);
    ballObject->AddComponent<DamageBall>();
    auto* actor = root->AddComponent<ZQObject>();
    root->transform().position({10, 0, 0});

    // The anchors and the ball are looked up among the descendants during this call, so they have
    // to exist before it.
    actor->Create("goblin", 42, 0, 0);
    EXPECT_EQ(root->name(), "goblin");
    EXPECT_EQ(actor->m_nID, 42);
    EXPECT_EQ(actor->NTeam, 1042);
    EXPECT_FALSE(actor->IsLoad());
    EXPECT_EQ(actor->m_HitDummy.Get(), hit);
    EXPECT_TRUE(actor->m_TextDummy);
    EXPECT_FALSE(actor->m_AttackDist);
    EXPECT_EQ(actor->m_gDamageBall.Get(), ballObject->GetComponent<DamageBall>());
    EXPECT_FALSE(ballObject->activeSelf());
    EXPECT_TRUE(root->activeSelf());
    // The height is the dummy's, but x is neither the actor's 10 nor the dummy's 12.
    EXPECT_EQ(actor->GetHitPos(), (Vector3{10.7f, 1, 0}));
    EXPECT_EQ(actor->GetAttackPos(), (Vector3{10, 0, 0}));  // no attack point: its own place
    EXPECT_EQ(actor->GetShootPos(), (Vector3{10, 0, 0}));
    EXPECT_FLOAT_EQ(actor->GetDist(), 10);
}

TEST_F(ActorTest, HealthManaAndRates) {
    Fighter* a = MakeFighter("a", 1, 0);
    EXPECT_EQ(a->GetHPRate(), 0.0f);  // no maximum: 0, never a NaN
    EXPECT_EQ(a->GetManaRate(), 0.0);
    a->SetMaxHP(80);
    // The argument is the amount taken away, not the new value: 80 - 20 = 60, and 60 / 80 is 0.75.
    a->UpdateHitHP(20);
    EXPECT_FLOAT_EQ(a->GetHPRate(), 0.75f);
    a->SetMaxHP(120);  // refills
    EXPECT_EQ(a->GetHP(), 120);
    a->SetMaxMana(3);
    a->UpdateMana(1);
    // The rate carries float precision although it is returned as a double, so the expected 2/3 is
    // rounded through float to compare equal.
    EXPECT_EQ(a->GetManaRate(), static_cast<double>(static_cast<float>(2.0 / 3.0)));
    // Taking 5 from the remaining 2 stops at 0 rather than going to -3.
    a->UpdateMana(5);
    EXPECT_EQ(a->GetMana(), 0);
    a->UpdateHitHP(500);
    EXPECT_EQ(a->GetHP(), 0);
}

TEST_F(ActorTest, MovesTurnsAndStartPosition) {
    Fighter* a = MakeFighter("a", 1, 1);
    EXPECT_FALSE(a->IsMoved());
    a->transform().position({1, 0, 0});
    EXPECT_EQ(a->VStartPos(), (Vector3{1, 0, 0}));  // unset: taken from where it stands
    a->transform().position({3, 0, 0});
    // The first read fixed the start position, so a later move no longer changes it.
    EXPECT_EQ(a->VStartPos(), (Vector3{1, 0, 0}));
    // Each call compares with the state at the previous call and then remembers the new one, so
    // asking again without a move gives false.
    EXPECT_TRUE(a->IsMoved());
    EXPECT_FALSE(a->IsMoved());
    a->SetYaw(30);
    EXPECT_TRUE(a->IsMoved());

    // a turn toward a point straight ahead ends in its first step
    engine::Runtime::Step();
    int done = 0;
    a->SetYaw(0);
    a->StartCoroutine(a->TurnFucntion({3, 0, 10}, [&] { ++done; }));
    // No frame is stepped in between: StartCoroutine runs the routine up to its first wait at
    // once, and this turn ends before reaching one.
    EXPECT_EQ(done, 1);

    // a quarter turn at 200 degrees a second takes 0.45 s and stops short of the last step
    engine::Runtime::Step();
    const double start = Time::timeAsDouble();
    // Zero stands for not finished yet, which works because the clock has already advanced past
    // zero.
    double ended = 0;
    // The actor stands at (3, 0, 0) facing +z, so this point lies along +x, 90 degrees away: 90 /
    // 200 = 0.45 s.
    a->StartCoroutine(a->TurnFucntion({13, 0, 0}, [&] { ended = Time::timeAsDouble(); }));
    engine::Runtime::RunUntil([&] { return ended > 0; }, 60);
    EXPECT_NEAR(ended - start, 0.45, Time::kFrame + 1e-6);
    EXPECT_LE(a->GetYaw(), 90.0f);
    // The remaining gap may be at most one frame's turn, with a little room for rounding.
    EXPECT_GT(a->GetYaw(), 90.0f - 200.0f * static_cast<float>(Time::kFrame) - 1e-3f);
}
