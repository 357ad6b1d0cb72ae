/*
 * Builds the row of opponents for a stage run and answers the battle's questions about them. Begin
 * clears the old line-up, stores the stage row and hands over to CreateMob, which walks along x
 * placing mobs and then the boss, or makes a lone score boss instead. The queries scan the list in
 * creation order and measure from the hero's current x. Entries are handles: an opponent whose
 * object is gone reads as null and is skipped, yet stays listed until the next Close.
 */
#include "battle/ZQMobManager.h"

#include <algorithm>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "battle/ZQMob.h"
#include "battle/ZQSimob.h"
#include "battle/ZQStageManager.h"
#include "data/ZQArrayManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

using engine::GameObject;
using engine::Vector3;

namespace {

float HeroX() {
    const ZQHero* hero = ZQHero::Instance();
    return hero ? hero->GetPosition().x : 0.0f;
}

// The callers parent, rename or destroy the result, so it has to be an instance of their own.
GameObject* Prefab(const std::string& name) {
    auto* res = ZQResourceManager::Instance();
    return res ? res->GetTemplate(name) : nullptr;
}

}  // namespace

void ZQMobManager::Begin(int stage, ZQEnum::STAGETYPE ntype) {
    Close();
    const auto* table = ZQArrayManager::Instance();
    // The row has to be stored before CreateMob runs, which reads it from m_sdata, as do MakeMob
    // and FindRangeOrder.
    m_sdata = table ? table->GetStageData(stage, ntype) : ZQStruct::STAGEDATA{};
    CreateMob();
}

void ZQMobManager::Close() {
    for (const auto& h : m_kMoblist)
        if (ZQObject* obj = h.Get()) engine::Destroy(obj->gameObject());
    m_kMoblist.clear();
}

void ZQMobManager::CreateMob() {
    const ZQStruct::STAGEDATA& s = m_sdata;
    const GamePlay* page = GamePlay::Instance();
    // The score boss is chosen by GamePlay's StageType, not by the ntype given to Begin, so both
    // have to name the same kind of stage.
    if (page && page->StageType == static_cast<int>(ZQEnum::STAGETYPE::DUNGUN3)) {
        Makedunguin3(true, 0, s.boss, s.bossSkin, s.bossHit, s.bossDie, 0, s.BossHP, s.BossDamage, 0, 0);
        return;
    }
    const float grid = static_cast<float>(s.MobGrid);
    m_nCount = 1;
    float pos = 0;
    // pos moves on by MobGrid before each group and by MobSide after each mob. With grid 4, side 1
    // and two groups of three, mobs stand at 4, 5, 6 and 11, 12, 13, pos ends at 14 and the boss
    // stands at 18.
    for (int g = 0; g < s.mobGroupcount; ++g) {
        pos += grid;
        for (int k = 0; k < s.mobcount; ++k) {
            const int r = engine::Device::RandomRange(0, 10);
            // With a third look, rolls up to 3 give look 1, 4 to 6 look 2 and higher ones look 3;
            // without it, rolls up to 6 give look 1 and the rest look 2.
            const int kind = !s.mob3.empty() ? (r <= 3 ? 1 : r <= 6 ? 2 : 3) : (r <= 6 ? 1 : 2);
            const float fz = static_cast<float>(k % 5) * 0.1f;
            if (kind == 1)
                MakeMob(false, pos, s.mob1, s.mob1Skin, s.mob1Hit, s.mob1Die, s.avoidvalue, s.Cooltime, s.HP, s.Damage,
                        s.mob1size, fz);
            else if (kind == 2)
                MakeMob(false, pos, s.mob2, s.mob2Skin, s.mob2Hit, s.mob2Die, s.avoidvalue, s.Cooltime, s.HP, s.Damage,
                        s.mob2size, fz);
            else
                MakeMob(false, pos, s.mob3, s.mob3Skin, s.mob3Hit, s.mob3Die, s.avoidvalue, s.Cooltime, s.HP, s.Damage,
                        s.mob3size, fz);
            pos += s.MobSide;
        }
    }
    m_MapDist = pos;
    if (!s.boss.empty())
        MakeMob(true, pos + grid, s.boss, s.bossSkin, s.bossHit, s.bossDie, s.avoidvalue, s.BossCooltime, s.BossHP,
                s.BossDamage, s.bosssize, 0.1f);
}

// A missing or unsuitable template makes no mob and uses up no id, but CreateMob still moves pos
// on, so a gap stays in the row.
void ZQMobManager::MakeMob(bool bBoss, float pos, const std::string& mobprab, const std::string& skin,
                           const std::string& szhit, const std::string& szdie, float avoidvalue, float fCooltime,
                           double hp, double Damage, float fsize, float fz) {
    auto* stageManager = ZQStageManager::Instance();
    GameObject* folder = stageManager ? stageManager->GetStageDir() : nullptr;
    GameObject* clone = Prefab(mobprab);
    if (!clone) return;
    auto* mob = clone->GetComponent<ZQMob>();
    if (!mob) {
        engine::Log::Warning("ZQMobManager: template " + mobprab + " is no mob");
        engine::Destroy(clone);
        return;
    }
    // before Create: the attack routine starts only for a positive cooldown
    mob->Cooltime = fCooltime;
    mob->Create(skin, m_nCount, hp, Damage);
    mob->m_fAvoid = avoidvalue;
    mob->m_bBoss = bBoss;
    mob->m_szHit = szhit;
    mob->m_szDie = szdie;
    if (bBoss) {
        ZQMob::g_Boss = engine::Handle<ZQMob>(mob);
        mob->m_szMissile = m_sdata.Missile;
        mob->m_szAttackEffect = m_sdata.BossAttackEffect;
    }
    clone->SetParent(folder, false);
    clone->transform().localScale({1, 1, 1});
    mob->SetPos({pos, 0, fz});
    clone->name(engine::Format("{0}", pos));

    mob->m_fSize = fsize;
    // The HP bar is left out so that its own scale does not follow the mob's size.
    for (const auto& child : clone->children())
        if (child->name() != "HPbar") child->transform().localScale({fsize, fsize, fsize});
    if (GameObject* dist = mob->m_AttackDist.Get()) {
        Vector3 p = dist->transform().localPosition();
        // The attack point moves out with the size, but more slowly once fsize passes about 1.67:
        // size 1.5 gives 1.5 times the x, size 2 gives 0.9 * 2 = 1.8 times.
        p.x = std::min(1.0f / fsize + 0.4f, 1.0f) * (p.x * fsize);
        dist->transform().localPosition(p);
    }
    m_kMoblist.emplace_back(mob);
    ++m_nCount;
}

void ZQMobManager::Makedunguin3(bool bBoss, float, const std::string& mobprab, const std::string& skin,
                                const std::string& szhit, const std::string& szdie, float, double hp, double Damage,
                                float, float) {
    GameObject* clone = Prefab(mobprab);
    if (!clone) return;
    auto* boss = clone->GetComponent<ZQSimob>();
    if (!boss) {
        engine::Log::Warning("ZQMobManager: template " + mobprab + " is no score boss");
        engine::Destroy(clone);
        return;
    }
    boss->Create(skin, m_nCount, hp, Damage);
    boss->m_bBoss = bBoss;
    boss->m_szHit = szhit;
    boss->m_szDie = szdie;
    auto* profile = ZQHeroManager::Instance();
    clone->SetParent(profile ? profile->gameObject() : nullptr, false);
    // The qualified name calls the base version directly, bypassing any override in ZQSimob.
    boss->ZQObject::SetPos(Vector3{});
    clone->transform().localScale({1, 1, 1});
    m_kMoblist.emplace_back(boss);
    ++m_nCount;
}

GameObject* ZQMobManager::FindBoss() const {
    for (const auto& h : m_kMoblist)
        if (ZQObject* obj = h.Get(); obj && obj->m_bBoss) return obj->gameObject();
    return nullptr;
}

// Tests HP but not m_bDieFlag, and measures to the attack point rather than the actor's position.
// With the hero at 10 and fval 2, an attack point at 11.5 matches and one at 12 does not.
ZQObject* ZQMobManager::Find(float fval) const {
    const float hx = HeroX();
    for (const auto& h : m_kMoblist) {
        ZQObject* obj = h.Get();
        if (!obj || obj->NTeam == 0 || !(obj->GetHP() > 0)) continue;
        if (obj->GetAttackPos().x - hx < fval) return obj;
    }
    return nullptr;
}

// HP is not looked at: an actor at 0 HP counts until m_bDieFlag is set, so the result can differ
// from what IsLiving accepts.
int ZQMobManager::GetMobCount() const {
    int n = 0;
    for (const auto& h : m_kMoblist)
        if (const ZQObject* mob = h.Get(); mob && !mob->m_bDieFlag) ++n;
    return n;
}

float ZQMobManager::GetMobRate() const {
    // Nothing listed (before the first line-up, or a blank stage) reads as
    // "nobody lost": 0/0 would give a gauge no number and, as 0, a kill
    // that never happened to the tutorial.
    if (m_kMoblist.empty()) return 1.0f;
    return static_cast<float>(GetMobCount()) / static_cast<float>(m_kMoblist.size());
}

std::string ZQMobManager::MobCountString() const {
    return engine::Format("{0}/{1}", GetMobCount(), static_cast<int>(m_kMoblist.size()));
}

std::string ZQMobManager::MobCountString2() const {
    const int listed = static_cast<int>(m_kMoblist.size());
    return engine::Format("{0}/{1}", listed - GetMobCount(), listed);
}

// Takes null, so the queries can pass a handle's result straight in; Dx does not and must come
// after this test.
bool ZQMobManager::IsLiving(ZQObject* obj) { return obj && !obj->m_bDieFlag && obj->GetHP() > 0; }

float ZQMobManager::Dx(const ZQObject* obj) { return obj->GetPosition().x - HeroX(); }

// An actor level with the hero is left out and one exactly at range is counted; a result of 1 can
// also mean none.
int ZQMobManager::GetRangeMobCount(float range) const {
    int n = 0;
    for (const auto& h : m_kMoblist) {
        ZQObject* obj = h.Get();
        if (!IsLiving(obj)) continue;
        const float dx = Dx(obj);
        if (dx > 0 && dx <= range) ++n;
    }
    return n > 1 ? n : 1;
}

std::vector<ZQObject*> ZQMobManager::FindRange(float range) const {
    std::vector<ZQObject*> out;
    for (const auto& h : m_kMoblist) {
        ZQObject* obj = h.Get();
        if (!IsLiving(obj)) continue;
        const float dx = Dx(obj);
        if (dx > 0 && dx <= ZQGlobal::MobMinRange + range) out.push_back(obj);
    }
    return out;
}

// looked counts each living actor examined, so one behind the hero or out of reach uses up a
// place, while the dead do not. With MobSide 1.5 and tcnt 3, size 1 reaches 4.5 and size 2 reaches
// 9.
std::vector<ZQObject*> ZQMobManager::FindRangeOrder(int tcnt) const {
    std::vector<ZQObject*> out;
    int looked = 0;
    for (const auto& h : m_kMoblist) {
        if (looked >= tcnt) break;
        ZQObject* obj = h.Get();
        if (!IsLiving(obj)) continue;
        ++looked;
        // the score boss has no size of its own: it counts as size 1
        const auto* mob = dynamic_cast<const ZQMob*>(obj);
        const float size = mob ? mob->m_fSize : 1.0f;
        const float dx = Dx(obj);
        if (dx > 0 && dx <= m_sdata.MobSide * static_cast<float>(tcnt) * size) out.push_back(obj);
    }
    return out;
}

ENGINE_NO_METHODS(ZQMobManager)
