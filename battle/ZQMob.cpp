/*
 * Runs a mob from spawn to payout. Create starts IAttack, which waits out the cooldown, checks the
 * distance to the hero and calls SetAttack; the clip then runs AttackStart and AttackHit at their
 * times. From the start of a clip until its hit step m_bAttacked makes the mob refuse hits, and
 * AttackMark clears that flag when the clip is cut short. SetDie pays the rewards, stops the
 * routines and lets IDie fade the body and destroy it.
 */
#include "battle/ZQMob.h"

#include <memory>

#include "battle/CoinBomb.h"
#include "battle/DropCoinUI.h"
#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "battle/ZQMissile.h"
#include "battle/ZQPoolManager.h"
#include "battle/ZQSkillManager.h"
#include "data/STAGEDATA.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SkeletonAnimation.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "net/Game_App.h"

using engine::GameObject;
using engine::Vector3;
using ZQEnum::AnimState;
using ZQEnum::COIN;

namespace {

constexpr float kAvoidTime = 1.2f;
constexpr float kMissileLife = 1.2f;
constexpr float kFadeTime = 2.0f;
constexpr int kBossCoinPairs = 7;

// Clears the attack mark when the clip routine that carries it goes, for
// whatever reason: its hit step ran, it was stopped, or the mob died.
struct AttackMark {
    engine::Handle<ZQMob> mob;
    uint32_t id;
    uint32_t* mark;
    // The handle is tested before mark is read, because mark points into the mob and dangles once
    // the mob is destroyed. The number keeps an old clip from ending a newer attack: if attack 3
    // is released while the mark already holds 4, nothing is cleared.
    ~AttackMark() {
        if (ZQMob* m = mob.Get(); m && *mark == id) {
            *mark = 0;
            m->m_bAttacked = false;
        }
    }
};

}  // namespace

void ZQMob::Create(const std::string& szskin, int id, double hp, double damage) {
    ZQAniObject::Create(szskin, id, hp, damage);
    m_Damage = damage;
    SetMaxHP(hp);
    SetIdle();
    // With a cooldown of 0 the attack routine is not started; its loop would have no real pause
    // between attacks.
    if (Cooltime > 0) StartCoroutine("IAttack");
    // The same tag the mob's missiles carry, so they do not strike mobs.
    SetTag("Mob");
}

std::string ZQMob::GetAniString(AnimState state) {
    if (state == AnimState::run) return "idle";
    return ZQAniObject::GetAniString(state);
}

void ZQMob::SetPos(Vector3 pos) { transform().localPosition(pos); }

bool ZQMob::Hit(ZQObject* killer) {
    if (m_bHitAvoid || m_bAttacked) return false;
    return ZQAniObject::Hit(killer);
}

void ZQMob::HitReAction(double damage, bool critical, bool critical2) {
    ZQAniObject::HitReAction(damage, critical, critical2);
    SetHit();
    HitColor({1, 1, 1, 1});
}

engine::Routine ZQMob::IAttack() {
    for (;;) {
        co_await engine::WaitForSeconds(Cooltime);
        ZQHero* hero = ZQHero::Instance();
        if (!hero) continue;
        // Ends the routine for good, so this loop does not resume when the hero is revived.
        if (m_bDieFlag || hero->m_bDieFlag) co_return;
        if (const ZQSkillManager* skills = ZQSkillManager::Instance(); skills && skills->IsSkill()) {
            co_await engine::NextFrame{};
            // Goes back to the top, so after a skill the mob waits at least one more full
            // cooldown.
            continue;
        }
        const float d = Vector3::Distance(hero->GetHitPos(), GetAttackPos());
        // Reach grows with size: scale 1 attacks within 4 units, scale 2 within 5.
        if (d < transform().localScale().x + 3) SetAttack();
    }
}

float ZQMob::SetAttack() {
    ClearDetect();
    const Game_App* app = Game_App::Instance();
    const float start = app ? app->MobStartEffect1 : 0.1f;
    const float hit = app ? app->MobHitEffect1 : 0.4f;
    const uint32_t id = ++m_nAttack;
    // The hit callback holds this object, so dropping the callback releases the mark. The
    // temporary copied here is destroyed at once, which clears nothing because m_nAttackMark does
    // not hold the new id yet.
    auto mark = std::make_shared<AttackMark>(AttackMark{engine::Handle<ZQMob>(this), id, &m_nAttackMark});
    const float len = SetAnimation(
        GetAniString(AnimState::attack01), [this] { AttackStart(); }, start,
        [this, mark] { AttackHit(); }, hit);
    // a refused clip runs no step: the mob must not stay unhittable
    if (len > 0) {
        m_nAttackMark = id;
        m_bAttacked = true;
    }
    return len;
}

void ZQMob::AttackStart() {
    switch (m_aType) {
        case MOBSKILLTYPE::NORMAL: {
            auto* pool = ZQPoolManager::Instance();
            // the pool's refusal (combat frozen) ends the step here
            if (!m_szMissile.empty()) {
                GameObject* shot = pool ? pool->GetMissile(m_szMissile, kMissileLife) : nullptr;
                if (!shot) break;
                ZQHero* hero = ZQHero::Instance();
                if (auto* missile = shot->GetComponent<ZQMissile>(); missile && hero)
                    missile->Begin(this, m_ShootDummy.Get(), hero->GetHitPos(), "Mob");
            }
            if (!m_szAttackEffect.empty() && pool)
                pool->RunParticle(nullptr, GetShootPos(), Vector3::one(), m_szAttackEffect, 2.0f);
            if (GameObject* fx = m_gAttacEffect.Get()) fx->SetActive(true);
            break;
        }
        case MOBSKILLTYPE::STUN:
            if (ZQHero* hero = ZQHero::Instance()) hero->StunMove();
            break;
        // Started directly, not by name, since it takes an argument; that is why it is absent from
        // the method table.
        case MOBSKILLTYPE::AVOID: StartCoroutine(IHitAovid(kAvoidTime)); break;
        case MOBSKILLTYPE::HPREFRESH: SetMaxHP(GetMaxHP()); break;
    }
}

void ZQMob::AttackHit() {
    if (ZQHero* hero = ZQHero::Instance()) hero->Hit(this);
    // Cleared before the callback is released; AttackMark then finds 0 and does nothing.
    m_bAttacked = false;
    m_nAttackMark = 0;
}

engine::Routine ZQMob::IHitAovid(float fsec) {
    m_bHitAvoid = true;
    co_await engine::WaitForSeconds(fsec);
    m_bHitAvoid = false;
}

// The profile must exist: it is used here without a test because SetDie returns early without one.
// Bosses and ordinary mobs read different fields of the stage record, and a gold amount of 0 skips
// the whole coin block, experience included. The equipment roll comes after both and does not
// depend on gold.
void ZQMob::PayOut() {
    const GamePlay* page = GamePlay::Instance();
    const auto* table = ZQArrayManager::Instance();
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    const int kind = page ? page->StageType : 0;
    const int stage = page ? page->NowStage[static_cast<size_t>(page->NStageType())] : 0;
    const ZQStruct::STAGEDATA rec =
        table ? table->GetStageData(stage, static_cast<ZQEnum::STAGETYPE>(kind)) : ZQStruct::STAGEDATA{};
    auto* coins = ZQCoinManager::Instance();
    auto* drop = DropCoinUI::Instance();
    auto dropCoin = [drop](float x, COIN c, double v) {
        if (drop) drop->DropCoin(x, c, v);
    };
    auto add = [coins](COIN c, double v) {
        if (coins) coins->AddCoin(c, v);
    };
    auto addByMob = [coins](COIN c, double v) {
        if (coins) coins->AddCoinByMob(c, v);
    };

    if (m_bBoss) {
        if (rec.bossgold > 0) {
            add(COIN::EXP, profile->GetExp(rec.bossexp));
            add(COIN::GOLD, profile->GetGold(rec.bossgold));
            float x = 0;
            // Seven pairs stand 0.11 apart, from 0 to 0.66 past the mob's distance. Each carries a
            // seventh of the reward, so a bossgold of 700 enters GetGold as 100 per coin;
            // kBossCoinPairs and the divisor 7 have to change together. x outlives the loop, so a
            // cube drops at the last pair.
            for (int i = 0; i < kBossCoinPairs; ++i) {
                x = GetDist() + static_cast<float>(i) * 0.11f;
                dropCoin(x, COIN::EXP, static_cast<double>(ZQWhole::ToLong(profile->GetExp(rec.bossexp / 7))));
                dropCoin(x, COIN::GOLD, static_cast<double>(ZQWhole::ToLong(profile->GetGold(rec.bossgold / 7))));
            }
            if (ZQGlobal::IsRatePercent(10)) {
                add(COIN::CUBE, rec.bossqube);
                addByMob(COIN::CUBE, rec.bossqube);
                dropCoin(x, COIN::CUBE, rec.bossqube);
            }
            if (CoinBomb* bomb = CoinBomb::Instance()) bomb->Play(gameObject());
            addByMob(COIN::EXP, profile->GetExp(rec.bossexp));
            addByMob(COIN::GOLD, profile->GetGold(rec.bossgold));
        }
    } else if (rec.Gold > 0) {
        addByMob(COIN::EXP, profile->GetExp(rec.Exp));
        addByMob(COIN::GOLD, profile->GetGold(rec.Gold));
        add(COIN::EXP, profile->GetExp(rec.Exp));
        add(COIN::GOLD, profile->GetGold(rec.Gold));
        const float x = GetDist() + 0.2f;
        dropCoin(x, COIN::EXP, profile->GetExp(rec.Exp));
        dropCoin(x, COIN::GOLD, profile->GetGold(rec.Gold));
        // One roll decides both: the cube and the die come together or not at all.
        if (ZQGlobal::IsRatePercent(10)) {
            addByMob(COIN::CUBE, profile->GetCube(rec.Cube));
            add(COIN::CUBE, profile->GetCube(rec.Cube));
            dropCoin(x, COIN::CUBE, rec.Cube);
            add(COIN::DICE, 1);
            addByMob(COIN::DICE, 1);
        }
    }

    if (ZQGlobal::IsRatePercent(profile->GetDropRate(rec.DropRate))) {
        const int id = table ? table->FindItem(rec.DropGrade, rec.DropGroup, rec.DropType) : 0;
        if (auto* inven = ZQInvenManager::Instance()) inven->AddItem(id, 1);
        if (coins) coins->AddEquipItem(id);
    }
}

void ZQMob::SetDie() {
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    if (!profile) return;
    const GamePlay* page = GamePlay::Instance();
    const bool adventure = page && page->StageType == static_cast<int>(ZQEnum::STAGETYPE::ADVENTURE);
    // Adventure stages pay nothing here, though the kill is still counted below.
    if (!adventure) PayOut();

    if (auto* coins = ZQCoinManager::Instance()) coins->AddMobCount();
    if (auto* inven = ZQInvenManager::Instance()) inven->LoofQuest_Add(2);
    if (auto* pool = ZQPoolManager::Instance()) pool->RunParticle(gameObject(), {}, Vector3::one(), m_szDie, 2.0f);
    if (GameObject* bar = ZQLib::FindChild(gameObject(), "HPbar")) bar->SetActive(false);

    m_bDieFlag = true;
    DieAni();
    // Must come before IDie starts, or it would stop that routine as well; it ends the attack and
    // avoidance routines.
    StopAllCoroutines();
    StartCoroutine("IDie");
}

engine::Routine ZQMob::IDie() {
    auto* anim = m_kskeletonAnimation.Get();
    engine::Handle<engine::MeshRenderer> renderer(anim ? anim->GetComponent<engine::MeshRenderer>() : nullptr);
    engine::MaterialPropertyBlock block;
    // Set once; the block keeps it, so each later SetPropertyBlock applies it along with the new
    // alpha.
    block.SetColor("_Black", {1, 1, 1, 1});
    if (auto* r = renderer.Get()) r->SetPropertyBlock(block);
    const double start = engine::Time::timeAsDouble();
    for (;;) {
        const float t = static_cast<float>(engine::Time::timeAsDouble() - start);
        if (t > kFadeTime) {
            engine::Destroy(gameObject());
            co_return;
        }
        // Alpha falls from 1 through 0.5 at one second to 0 at two, which is kFadeTime; the factor
        // 0.5 is tied to that constant.
        block.SetColor("_Color", {1, 1, 1, 1 - 0.5f * t});
        if (auto* r = renderer.Get()) r->SetPropertyBlock(block);
        co_await engine::NextFrame{};
    }
}

void ZQMob::RegisterTemplates() {
    // every mob and boss look of the mob sheet; the attack kind is the template's
    static const char* const kLooks[] = {
        "Mob_Slime",      "Mob_Mushroom",    "Mob_Goblin",       "Mob_Wolf",        "Mob_Bat",
        "Mob_Skeleton",   "Mob_Scorpion",    "Mob_Mummy",        "Mob_Yeti",        "Mob_IceSpirit",
        "Mob_Imp",        "Mob_FireGolem",   "Boss_KingSlime",   "Boss_CaveTroll",  "Boss_DesertLord",
        "Boss_FrostGiant", "Boss_FireDragon", "Boss_Judge",      "Boss_MineLord",
    };
    for (const char* look : kLooks) {
        const std::string name = look;
        // Prefab and skeleton share the look's name: Mob_Slime registers Prefabs/Mob_Slime and
        // loads Spine/Mob_Slime.
        engine::Templates::Register("Prefabs/" + name, [name](GameObject& root) {
            root.AddComponent<ZQMob>();
            auto* body = GameObject::Create("Body", &root);
            engine::spine::SkeletonAnimation::AddToGameObject(
                body, engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/" + name));
            // the hero stands to the left: the attack point faces it
            GameObject::Create("HitDummy", &root)->transform().localPosition({0, 1, 0});
            GameObject::Create("TextDummy", &root)->transform().localPosition({0, 2, 0});
            GameObject::Create("AttackDist", &root)->transform().localPosition({-1, 0, 0});
            // SetDie finds this child by its name to hide it.
            GameObject::Create("HPbar", &root)->transform().localPosition({0, 2.4f, 0});
        });
    }
}

namespace {

[[maybe_unused]] const bool kTemplates = [] {
    ZQMob::RegisterTemplates();
    return true;
}();

}  // namespace

// StartCoroutine is given IAttack and IDie as strings, so a rename must reach both places.
ENGINE_METHODS(ZQMob, ENGINE_METHOD(ZQMob, IDie), ENGINE_METHOD(ZQMob, IAttack))
