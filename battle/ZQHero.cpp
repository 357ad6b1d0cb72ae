/*
 * Computes the player fighter's combat numbers and runs its attack turns. The stat getters are
 * evaluated on each call from the profile, inventory and skill managers, so an upgrade shows in
 * the next reading without any notification. AttackPlay picks a queued skill, an automatic one or
 * a basic swing; a swing passes callbacks to SetAnimation, and its hit step looks up a mob and
 * strikes it. Show starts IRefresh, which restores HP and mana and idles while m_bDieFlag is set,
 * until ResetPower clears it.
 */
#include "battle/ZQHero.h"

#include <algorithm>

#include "battle/ZQMobManager.h"
#include "battle/ZQPoolManager.h"
#include "battle/ZQSkillManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Device.h"
#include "engine/Runtime.h"
#include "lib/ZQTOOL.h"
#include "lib/ZQWhole.h"
#include "net/Game_App.h"
#include "ui/NoticeMessage.h"

using ZQEnum::AnimState;

namespace {

// The short helpers from here to P each read one source and give 0 when its manager is absent, so
// the stat formulas below need no null checks of their own.
double E(ZQEnum::ENFORCE k) {
    const ZQHeroManager* p = ZQHeroManager::Instance();
    return p ? p->GetEnforce(static_cast<int>(k)) : 0;
}
double S(ZQEnum::STATS k) {
    const ZQHeroManager* p = ZQHeroManager::Instance();
    return p ? p->GetStats(static_cast<int>(k)) : 0;
}
// Relic kinds as the relic sums number them.
enum Relice { AddAttack = 0, CriAttack = 1, AddHP = 2, AddHPRate = 3, AttackSpeed = 4, HitRate = 6, AvoidRate = 7 };
double R(Relice k) {
    const ZQHeroManager* p = ZQHeroManager::Instance();
    return p ? p->GetReliceAddValue(k) : 0;
}
double O(ZQEnum::OPTIONPOWER k) {
    const ZQHeroManager* p = ZQHeroManager::Instance();
    return p ? p->GetOptionPower(static_cast<int>(k)) : 0;
}
double K(ZQEnum::SKILLPOWER k) {
    ZQSkillManager* m = ZQSkillManager::Instance();
    return m ? m->GetRunSkill(k) : 0;
}
double P(ZQEnum::GITEM item) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    ZQStruct::SLOTITEM* rec = inven ? inven->GetItem(ZQEnum::ToInt(item)) : nullptr;
    return rec ? rec->EquipPower() : 0;
}
double Profile(double (ZQHeroManager::*sum)() const) {
    const ZQHeroManager* p = ZQHeroManager::Instance();
    return p ? (p->*sum)() : 0;
}
double G() {
    const ZQHeroManager* p = ZQHeroManager::Instance();
    return ZQGlobal::GetGradePowerValue(p ? p->Grade() : 0);
}
double L() {
    const ZQCoinManager* c = ZQCoinManager::Instance();
    return c ? c->GetCoin(ZQEnum::COIN::LEVEL) : 0;
}
// The level of an upgrade record / 10, in single precision.
double EnforceLevelRate(ZQEnum::ENFORCE k) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    const auto i = static_cast<std::size_t>(k);
    // The array may be shorter than the enum or hold empty entries; both count as level 0.
    if (!inven || i >= inven->Enforce.size() || !inven->Enforce[i]) return 0;
    return static_cast<float>(inven->Enforce[i]->NLevel()) / 10.0f;
}

}  // namespace

std::string ZQHero::SelectedWeaponName() {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    if (!inven || !profile) return {};
    const int i = profile->SelectWeapon();
    if (i < 0 || static_cast<std::size_t>(i) >= inven->Weapon.size() || !inven->Weapon[static_cast<std::size_t>(i)])
        return {};
    const ZQStruct::GITEMDATA* d = inven->Weapon[static_cast<std::size_t>(i)]->ItemData();
    return d ? d->szname : std::string();
}

void ZQHero::Create(const std::string& szskin, int id, double hp, double damage) {
    m_szDie = "DieEffect_1";
    m_szHit = "HIt_2";
    ZQAniObject::Create(szskin, id, hp, damage);
    UpdatePower();
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven || inven->Weapon.empty()) return;
    if (const ZQHeroManager* profile = ZQHeroManager::Instance()) SetGrade(profile->Grade());
    AttachWeapon(SelectedWeaponName());
}

void ZQHero::Show(bool bflag) {
    auto* v = m_visible.Get();
    if (!v || v->activeSelf() == bflag) return;
    v->SetActive(bflag);
    if (!bflag) return;
    SetMove();
    // Old routines go first; a second IRefresh running beside the first would restore HP and mana
    // twice a second.
    StopAllCoroutines();
    StartCoroutine("IRefresh");
}

void ZQHero::SetGrade(int grade) { SetSkin("skin" + std::to_string(grade)); }

void ZQHero::SetSkin(const std::string& szskin) {
    ZQAniObject::SetSkin(szskin);
    AttachWeapon(SelectedWeaponName());
}

void ZQHero::AttachWeapon(const std::string& szname) {
    auto* skeleton = m_kskeletonAnimation.Get();
    auto* attach = m_WeaponAttach.Get();
    if (skeleton && attach) attach->SetWeapon(skeleton, szname);
}

void ZQHero::AddEvent(const ZQListener& action) {
    for (auto& l : UpdateDateFunc)
        if (l == action) return;
    UpdateDateFunc.push_back(action);
}

double ZQHero::GetAddGold() {
    constexpr int kReliceMobGold = 5;
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    ZQStruct::SLOTITEM* friendGold = inven ? inven->GetItem(ZQEnum::ToInt(ZQEnum::GITEM::Friend3power3)) : nullptr;
    const double luk = profile ? profile->GetStats(static_cast<int>(ZQEnum::STATS::LUK)) : 0;
    const double relic = profile ? profile->GetReliceAddValue(kReliceMobGold) : 0;
    const double option = profile ? profile->GetOptionPower(static_cast<int>(ZQEnum::OPTIONPOWER::MobGold)) : 0;
    const double weapons = profile ? profile->GetWeaponAddGold() : 0;
    // A percentage with 100 as the base: LUK 20 and a relic of 30 with nothing else give 150.
    return luk + 100 + relic + option + (friendGold ? friendGold->EquipPower() : 0) + weapons;
}

double ZQHero::GetAddExp() {
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    if (!profile) return 100;
    return profile->GetOptionPower(static_cast<int>(ZQEnum::OPTIONPOWER::AddExp)) + 100 + profile->GetAcceryHPExp();
}

// ---- stats ----

int ZQHero::NLevel() const { return ZQWhole::ToInt(L()); }

int ZQHero::GetGrade() {
    const ZQHeroManager* p = ZQHeroManager::Instance();
    return p ? p->Grade() : 0;
}

// Flat attack is scaled by one pool of added percentages, then by a second friend and skill
// multiplier, then by grade. Flat 1000 with 100 of bonuses in the pool and 50 in the second group
// gives 1000 * 200 / 100 * 1.5 = 3000 before grade. Bonuses add within a group and multiply across
// groups, so moving one between them changes the result.
double ZQHero::GetDamage() {
    using ZQEnum::GITEM;
    return (E(ZQEnum::ENFORCE::attack) + S(ZQEnum::STATS::STR)) *
           (Profile(&ZQHeroManager::GetWeaponAttack) + 100 + R(AddAttack) + O(ZQEnum::OPTIONPOWER::AddAttack) +
            P(GITEM::Friend1power2)) /
           100 * ((P(GITEM::Friend2power3) + K(ZQEnum::SKILLPOWER::DAMAGE)) / 100 + 1) * G();
}

// Unlike damage, the skill bonus here joins the additive pool: flat 500 with 20 from accessories
// and 30 from the skill gives 500 * 150 / 100 = 750 before grade.
double ZQHero::GetMaxHP() {
    return (E(ZQEnum::ENFORCE::hp) + S(ZQEnum::STATS::HP)) *
           (Profile(&ZQHeroManager::GetAcceryHP) + 100 + R(AddHP) + O(ZQEnum::OPTIONPOWER::AddHP) +
            K(ZQEnum::SKILLPOWER::HP)) /
           100 * G();
}

double ZQHero::GetHPRefresh() {
    return (E(ZQEnum::ENFORCE::hprate) + S(ZQEnum::STATS::VIT)) *
           (Profile(&ZQHeroManager::GetAcceryHP) + 100 + R(AddHPRate) + O(ZQEnum::OPTIONPOWER::AddHPRate) +
            K(ZQEnum::SKILLPOWER::HP)) /
           100;
}

// The percentages are themselves the pool size: with no bonus the maximum is 100, and an option of
// 40 makes it 140.
double ZQHero::GetMaxMana() {
    return Profile(&ZQHeroManager::GetAcceryMana) + 100 + O(ZQEnum::OPTIONPOWER::AddMana) +
           K(ZQEnum::SKILLPOWER::MANA);
}

double ZQHero::GetManaRefresh() {
    return (Profile(&ZQHeroManager::GetAcceryMana) + 100 + O(ZQEnum::OPTIONPOWER::AddManaRate) +
            K(ZQEnum::SKILLPOWER::MANA)) /
           100;
}

// A percentage, a tenth per upgrade level: level 250 gives 25, and 1000 reaches the 100 that
// GetTotalDamage requires before it rolls the second critical.
double ZQHero::GetCriRate() { return EnforceLevelRate(ZQEnum::ENFORCE::critrate); }

double ZQHero::GetCriRate2() { return EnforceLevelRate(ZQEnum::ENFORCE::critrate2); }

double ZQHero::GetCriAttack() {
    // The CRI stat gains weight with hero level: the factor is 1 at level 250 and 1.5 at level
    // 5250.
    const double level = 1 + (L() - 250) / 10000;
    // The result is a percentage of normal damage. With no relic, CRI 10 at level 250 and the
    // other terms 0, it is 100 * (0.3 + 1) = 130.
    return 100 * (1 + R(CriAttack) / 100) *
           (Profile(&ZQHeroManager::GetWeaponCriAttack) + 3 * S(ZQEnum::STATS::CRI) * level / 100 + 1 +
            E(ZQEnum::ENFORCE::critattack) / 100 + O(ZQEnum::OPTIONPOWER::CriAttack) / 100 +
            P(ZQEnum::GITEM::Friend2power2));
}

double ZQHero::GetHitValue() {
    return S(ZQEnum::STATS::ACC) + 30 + R(HitRate) + O(ZQEnum::OPTIONPOWER::HitRate) +
           P(ZQEnum::GITEM::Friend1power1);
}

double ZQHero::GetAvoidValue() {
    return S(ZQEnum::STATS::DODGE) + R(AvoidRate) + O(ZQEnum::OPTIONPOWER::AvoidRate) +
           P(ZQEnum::GITEM::Friend3power2);
}

double ZQHero::GetTotalDamage() {
    // Cleared first, so the flags describe this attack alone and a plain hit does not keep the
    // marks of an earlier critical.
    m_bCriDamage = false;
    m_bCriDamage2 = false;
    const double p = GetCriRate();
    if (!ZQGlobal::IsRatePercent(static_cast<float>(p))) return GetDamage();
    m_bCriDamage = true;
    double damage = GetCriAttack() / 100 * GetDamage();
    // The second critical is rolled only once the first is certain. With damage 1000, critical
    // attack 200 and critattack2 at 50 it gives 1000 * 2 * 1.5 = 3000.
    if (p >= 100 && ZQGlobal::IsRatePercent(static_cast<float>(GetCriRate2()))) {
        m_bCriDamage2 = true;
        damage *= 1 + E(ZQEnum::ENFORCE::critattack2) / 100;
    }
    return damage;
}

float ZQHero::GetAttackTimeScale() {
    constexpr float kFull = 43.87368f;
    ZQSkillManager* skills = ZQSkillManager::Instance();
    const float a = (skills ? skills->GetAttackSpeed() : 0.0f) + static_cast<float>(R(AttackSpeed));
    const Game_App* app = Game_App::Instance();
    const float t = app ? app->Test1 : 0.01f;
    // Attack speed beyond kFull adds nothing. With Test1 at 2, half of kFull gives 0.5 * 1.3 + 0.7
    // = 1.35.
    return std::min(a, kFull) / kFull * (t - 0.7f) + 0.7f;
}

float ZQHero::GetAttackSpeedDelay() {
    const float s = GetAttackTimeScale();
    // Equals 1 at a scale of 0.7, where the product is 0; a scale of 1.35 gives 1.35 * 0.65 / 1.3
    // + 1 = 1.675, and 2 gives 3.
    return s * (s - 0.7f) / 1.3f + 1;
}

float ZQHero::GetSpeed() {
    ZQSkillManager* skills = ZQSkillManager::Instance();
    return (skills ? skills->GetSpeedRate() : 0.0f) * ZQGlobal::HERO_MAXSPEED + static_cast<float>(ZQGlobal::HERO_SPEED);
}

float ZQHero::GetCooltime() { return std::max(m_fCooltime, 0.1f); }

// ---- fighting ----

bool ZQHero::Hit(ZQObject* killer) {
    if (m_Musuk) return false;
    return ZQObject::Hit(killer);
}

void ZQHero::HitReAction(double damage, bool, bool) {
    if (auto* pool = ZQPoolManager::Instance()) {
        pool->RunDamageText(m_TextDummy.Get(), damage, 1, 5.0f, "DamageText");
        pool->RunParticle(m_HitDummy.Get(), {0, 0, -0.8f}, engine::Vector3::one(), m_szHit, 2.0f, nullptr);
    }
    SetHit();
    HitColor(engine::Color::white());
}

// The hit reaction may interrupt only idle or run; during a swing or a skill it is skipped, so
// being struck does not cut the attack off.
void ZQHero::SetHit() {
    auto* anim = m_kskeletonAnimation.Get();
    const std::string now = anim ? anim->AnimationName() : std::string();
    if (now == GetAniString(AnimState::idle) || now == GetAniString(AnimState::run)) ZQAniObject::SetHit();
}

void ZQHero::SetDie() {
    m_bDieFlag = true;
    DelObject();
    DieAni();
}

float ZQHero::AttackPlay() {
    if (m_bStopAttack) return 0.5f;
    ZQSkillManager* skills = ZQSkillManager::Instance();
    if (m_nNextSkill) {
        // Emptied before Play runs, so a tapped skill is tried once and does not come up again
        // next turn, whatever Play returns.
        auto skill = std::move(m_nNextSkill);
        m_nNextSkill.reset();
        return skills ? skills->Play(skill) : 0;
    }
    if (!skills || !skills->m_bAuto) return SetAttack();
    auto next = NextSkill();
    if (!next) return SetAttack();
    return skills->Play(next);
}

std::shared_ptr<ZQStruct::SLOTITEM> ZQHero::NextSkill() {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    ZQSkillManager* skills = ZQSkillManager::Instance();
    if (!inven) return nullptr;
    // Loadout order is priority: the first record that passes the checks wins, even if a later one
    // is ready too.
    for (const auto& rec : inven->ActiveSkill) {
        if (!rec || rec->NItem() == 0 || !rec->ItemData()) continue;
        const ZQStruct::SKILLDATA* row = rec->ItemData()->SkillData.get();
        // Records whose row has Buff 1 are passed over by automatic casting; SetSkill still
        // accepts them.
        if (!row || row->Buff == 1) continue;
        if (skills && !skills->IsAllowSkill(rec->NItem())) continue;
        if (rec->IsCooltime() || !rec->IsNeedAttackCount()) continue;
        if (!rec->IsMana(ZQWhole::ToInt(m_NowMana))) continue;
        return rec;
    }
    return nullptr;
}

// The checks apply at the moment of the tap, while the cast waits for AttackPlay. A later accepted
// tap replaces the queued one; a refused tap leaves the queue as it was. Mana is tested first, so
// its message wins when both checks fail.
void ZQHero::SetSkill(const std::shared_ptr<ZQStruct::SLOTITEM>& skill) {
    if (!skill) return;
    if (!skill->IsMana(ZQWhole::ToInt(GetMana()))) {
        NoticeMessage::Show("마나가 부족합니다!");
        return;
    }
    if (skill->IsCooltime()) {
        NoticeMessage::Show("쿨타임 중입니다.");
        return;
    }
    m_nNextSkill = skill;
}

float ZQHero::SetAttack() {
    if (ZQSkillManager* skills = ZQSkillManager::Instance()) skills->ClearNowSkill();
    ++m_AttackCount;
    const Game_App* app = Game_App::Instance();
    const bool first = engine::Device::RandomRange(0, 2) == 0;
    const std::string slash = first ? "Swordslash2" : "Swordslash";
    const std::string sound = first ? "Attack1" : "Attack2";
    const engine::Vector3 offset = first ? Plus2 : Plus;
    // The clip steps run later, when the hero may be gone, so they hold a handle and look it up
    // again instead of capturing this.
    engine::Handle<ZQHero> self(this);
    auto start = [self, slash, sound, offset] {
        ZQHero* h = self.Get();
        if (!h) return;
        if (auto* pool = ZQPoolManager::Instance())
            pool->RunParticle(nullptr, h->GetPosition() + offset, engine::Vector3::one(), slash, 2.0f, nullptr);
        if (auto* res = ZQResourceManager::Instance()) res->Play2DSound(sound);
    };
    auto event = [self] {
        ZQHero* h = self.Get();
        const ZQMobManager* mobs = ZQMobManager::Instance();
        // The target is looked up when the blow lands, not when the swing begins, so it strikes
        // whichever mob Find returns at that moment, or nothing.
        if (h && mobs) h->Detect(mobs->Find(2));
    };
    if (first)
        return SetAnimation(AnimState::attack01, start, app ? app->HeroStartEffect1 : 0.15f, event,
                            app ? app->HeroHitEffect1 : 0.45f);
    return SetAnimation(AnimState::attack02, start, app ? app->HeroStartEffect2 : 0.15f, event,
                        app ? app->HeroHitEffect2 : 0.45f);
}

void ZQHero::Detect(ZQObject* target) {
    if (target && !target->IsDie()) target->Hit(this);
}

float ZQHero::SetSkillAttack(AnimState state, CallBackFunction eventFunc, float eventTime) {
    return SetAnimation(state, nullptr, 0, std::move(eventFunc), eventTime);
}

void ZQHero::RushRun() {
    const ZQMobManager* mobs = ZQMobManager::Instance();
    if (!mobs) return;
    std::vector<engine::Handle<ZQObject>> targets;
    // The mobs are fixed before the dash and kept as handles, because some may be destroyed during
    // the 0.15 seconds it takes; Detect then skips them.
    for (ZQObject* m : mobs->FindRange(1)) targets.emplace_back(m);
    if (targets.empty()) return;
    const float sx = GetPosition().x;
    engine::Handle<ZQHero> self(this);
    ZQTOOLLIB::ZQTOOL::DOMoveX(gameObject(), sx + 2, 0.15f, [self, targets, sx] {
        ZQHero* h = self.Get();
        if (!h) return;
        for (const auto& t : targets) h->Detect(t.Get());
        ZQTOOLLIB::ZQTOOL::DOMoveX(h->gameObject(), sx, 0.15f);
    });
}

void ZQHero::Run() {
    auto* anim = m_kskeletonAnimation.Get();
    if (!anim || anim->AnimationName() != "run") SetMove();
    m_fDist += GetSpeed() * engine::Time::deltaTime();
}

void ZQHero::RefreshPower(ZQEnum::SKILLPOWER kind, double factor) {
    if (kind == ZQEnum::SKILLPOWER::HP) {
        // The factor applies to what is left, not to the maximum: 1000 HP with 0.2 becomes 1200,
        // and 0 stays 0.
        m_NowHP += m_NowHP * factor;
        const double max = GetMaxHP();
        if (m_NowHP > max) m_NowHP = max;
    } else if (kind == ZQEnum::SKILLPOWER::MANA) {
        m_NowMana += m_NowMana * factor;
        const double max = GetMaxMana();
        if (m_NowMana > max) m_NowMana = max;
    }
}

void ZQHero::ResetPower() {
    // Lets IRefresh regenerate again; its loop survives death and only tests this flag.
    m_bDieFlag = false;
    SetMaxHP(GetMaxHP());
    SetMaxMana(GetMaxMana());
    if (const ZQHeroManager* p = ZQHeroManager::Instance()) SetGrade(p->Grade());
    SetMove();
}

void ZQHero::SetMusuk(float seconds) {
    m_Musuk = true;
    Invoke("clearMusuk", seconds);
}

void ZQHero::StopAttack(float seconds) {
    m_bStopAttack = true;
    Invoke("ResetStopAttack", seconds);
}

engine::Routine ZQHero::IRefresh() {
    for (;;) {
        if (!m_bDieFlag) {
            // Maxima are read again at each step, so a changed bonus takes effect within about a
            // second, and a lowered maximum pulls the current value down: 950 HP against a new
            // maximum of 800 becomes 800.
            m_MaxHP = GetMaxHP();
            m_MaxMana = GetMaxMana();
            m_NowHP += GetHPRefresh();
            if (m_NowHP >= m_MaxHP) m_NowHP = m_MaxHP;
            m_NowMana += GetManaRefresh();
            if (m_NowMana >= m_MaxMana) m_NowMana = GetMaxMana();
        }
        // The wait stands outside the flag test: a dead hero's loop must still pause, or it would
        // spin without yielding.
        co_await engine::WaitForSeconds(1.0f);
    }
}

// These methods are reached by strings, IRefresh through StartCoroutine and the other two through
// Invoke, so a rename must reach both places.
ENGINE_METHODS(ZQHero, ENGINE_METHOD(ZQHero, IRefresh), ENGINE_METHOD(ZQHero, clearMusuk),
               ENGINE_METHOD(ZQHero, ResetStopAttack))
