/*
 * Turns a loadout record into a cast: Play refuses or commits it, PlaySkillEffect applies recovery
 * and leads to StartEffect, directly or from a step in the hero's clip. StartEffect places effects
 * through RunEffect, once or in waves from the IPlaySkillEffect coroutine. m_AttackSkill is shared
 * state: Play sets it for an attack and GetRunSkill reads it as the damage bonus, while other
 * powers are summed over the loadout. A second coroutine restarts stacking buffs, and InitData
 * must start it again after stopping everything else.
 */
#include "battle/ZQSkillManager.h"

#include <algorithm>
#include <vector>

#include "battle/CameraShake.h"
#include "battle/DamageBall.h"
#include "battle/GamePlay.h"
#include "battle/ParticleUtil.h"
#include "battle/Pool_Lifetime.h"
#include "battle/ZQHero.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQPoolManager.h"
#include "battle/ZQStageManager.h"
#include "data/SLOTITEM.h"
#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Collider2D.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "lib/SRandom.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "net/Game_App.h"
#include "net/ZQSocketManager.h"
#include "ui/InGameNotice.h"
#include "ui/NoticeMessage.h"
#include "ui/NoticeMessage2.h"

using engine::GameObject;
using engine::Vector3;
using ZQEnum::SKILLPOSTION;
using ZQEnum::SKILLPOWER;
using ZQStruct::SKILLDATA;
using ZQStruct::SLOTITEM;

namespace {

constexpr float kEffectLife = 2.0f;
// attack skills need a mob this close; the placements look this far
constexpr float kCastReach = 5.0f;
constexpr float kPlaceReach = 4.0f;

// Null for an empty record, for an item without data and for an item without a skill row, so
// callers test one pointer. The row stays owned by the item data.
const SKILLDATA* Row(const SLOTITEM* rec) {
    const ZQStruct::GITEMDATA* d = rec ? rec->ItemData() : nullptr;
    return d ? d->SkillData.get() : nullptr;
}

// The type is compared as text, so the data must spell it exactly like this.
bool IsAttack(const SKILLDATA& s) { return s.szSkillType == "공격력"; }

// Without a localizer the key itself is shown.
std::string Localize(const std::string& s) { return ZQLib::g_Localize ? ZQLib::g_Localize(s) : s; }

// A copy: a cast or a buff tick may change the loadout while we walk it.
std::vector<ZQSkillManager::Record> Loadout() {
    // Without an inventory the list is empty, and the loops over it do nothing.
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    return inven ? inven->ActiveSkill : std::vector<ZQSkillManager::Record>{};
}

void Particle(const std::string& name, Vector3 at) {
    if (auto* pool = ZQPoolManager::Instance()) pool->RunParticle(nullptr, at, Vector3::one(), name, kEffectLife);
}

}  // namespace

// ------------------------------------------------------------------ cast ----

float ZQSkillManager::Play(const Record& Skill) {
    // Cleared before the checks, so a refused cast leaves no earlier attack skill behind for
    // IsSkill and GetRunSkill.
    m_AttackSkill.reset();
    // This overload tests the stage's element ban only, and the record must be tested first
    // because NItem is read through it.
    if (!Skill || !IsAllowSkill(Skill->NItem())) return 0;
    const SKILLDATA* row = Row(Skill.get());
    ZQHero* hero = ZQHero::Instance();
    if (!row || !hero) {
        engine::Log::Warning(engine::Format("ZQSkillManager: skill {0} has no skill row or no hero", Skill->NItem()));
        return 0;
    }
    // An attack with no mob in reach is refused before mana and timing are touched, so the refusal
    // costs nothing. Automatic casting is refused without the notice.
    if (IsAttack(*row)) {
        const ZQMobManager* mobs = ZQMobManager::Instance();
        if (!mobs || !mobs->Find(kCastReach)) {
            if (!m_bAuto)
                if (auto* notice = InGameNotice::Instance()) notice->Show("주변에 적이 없습니다!");
            return 0;
        }
        // Set before the clip starts, so damage worked out during the attack finds this skill's
        // power in GetRunSkill.
        m_AttackSkill = Skill;
    }
    // The cast is committed from here on; nothing below refuses it or takes the payment back.
    hero->UpdateMana(row->mana);
    Skill->StartSkill();
    NoticeMessage2::Show(engine::Replace(Localize("{0} 실행!"), "{0}", Localize(Skill->ItemData()->m_szTitle)));
    PlaySkillEffect(Skill);
    // A refusal returns 0, so a castable row needs an EndTime above 0 to be told apart from one.
    return row->EndTime;
}

// Allows by default: no page, a stage without a ban, stage ID 0 and a skill without a record or
// row all pass. With FIRE banned, only rows whose Property is FIRE are refused.
bool ZQSkillManager::IsAllowSkill(int skill) {
    const GamePlay* page = GamePlay::Instance();
    if (!page) return true;
    const ZQStruct::STAGEDATA& stage = page->m_kStageData;
    if (stage.DontProperty == ZQEnum::PROPERTYPE::NONE || stage.ID == 0) return true;
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    const SKILLDATA* row = Row(inven ? inven->GetItem(skill) : nullptr);
    return !row || row->Property != stage.DontProperty;
}

// Mana is tested last, so the notice appears only when mana is the one thing missing. Calling this
// repeatedly shows the notice each time.
bool ZQSkillManager::IsAllowSkill(const Record& v) {
    const SKILLDATA* row = Row(v.get());
    if (!v || v->NItem() == 0 || !row) return false;
    // Rows with Buff 1 are refused because they count in the power sums without being cast.
    if (row->Buff == 1 || v->IsCooltime() || !v->IsNeedAttackCount()) return false;
    ZQHero* hero = ZQHero::Instance();
    // Without a hero the mana counts as 0.
    if (!v->IsMana(hero ? ZQWhole::ToInt(hero->GetMana()) : 0)) {
        NoticeMessage::Show("마나가 부족합니다!");
        return false;
    }
    return true;
}

// Recovery is applied at once, whatever happens to the visuals. An attack places its effects from
// inside the hero's clip, at StartEffectTime divided by the attack speed: 0.6 at speed 2 gives
// 0.3.
void ZQSkillManager::PlaySkillEffect(const Record& Skill) {
    const SKILLDATA* row = Row(Skill.get());
    ZQHero* hero = ZQHero::Instance();
    if (!row || !hero) return;
    if (row->szSkillType == "마나회복") hero->RefreshPower(SKILLPOWER::MANA, Skill->EquipPower());
    if (row->szSkillType == "체력회복") hero->RefreshPower(SKILLPOWER::HP, Skill->EquipPower());
    if (IsAttack(*row)) {
        // The step can run after this manager is gone, so it goes through a handle. The record is
        // captured by value and stays alive until then.
        engine::Handle<ZQSkillManager> self(this);
        // a clip refused because another still plays never runs the step:
        // the cast is paid for and places nothing
        hero->SetSkillAttack(
            row->AniState,
            [self, Skill] {
                if (ZQSkillManager* m = self.Get()) m->StartEffect(Skill);
            },
            row->StartEffectTime / hero->GetAttackSpeed());
    } else {
        StartEffect(Skill);
    }
    // Plays on the hero immediately, without waiting for the clip's step.
    if (!row->Effect2.empty()) Particle(row->Effect2, hero->GetPosition());
}

void ZQSkillManager::StartEffect(const Record& Skill) {
    const SKILLDATA* row = Row(Skill.get());
    if (!row) return;
    if (!row->Effect.empty()) {
        // Placed once and without a target, which suits effects on the hero; RunEffect places
        // nothing for MOB and SKY when the target is null.
        if (row->TriggerType == 0) {
            RunEffect(0, Skill, nullptr, false);
            return;
        }
        // The black-out and the shake below do not wait for the waves of this coroutine to finish.
        StartCoroutine(IPlaySkillEffect(Skill));
    }
    if (row->SpecialEffect == "블랙아웃")
        if (auto* stage = ZQStageManager::Instance()) stage->BlackOut();
    if (row->camerashake > 0)
        if (auto* shake = CameraShake::Instance()) shake->Begin(row->camerashake);
}

// Takes the record by value, so it lives through the waits even if the loadout drops it. Each of
// the Count waves looks for targets afresh, and a failed placement ends the whole skill.
engine::Routine ZQSkillManager::IPlaySkillEffect(Record Skill) {
    const SKILLDATA* row = Row(Skill.get());
    const ZQMobManager* mobs = ZQMobManager::Instance();
    if (!row || !mobs) co_return;
    // At least one mob is served, even when the range count comes out as 0.
    const int reach = std::max(1, mobs->GetRangeMobCount(row->Range));
    for (int k = 0; k < row->Count; ++k) {
        // Fetched again in each wave, because the manager may have gone during a wait.
        mobs = ZQMobManager::Instance();
        if (!mobs) co_return;
        // Handles, not pointers: a mob may be destroyed while this routine waits. Its handle then
        // gives null, which RunEffect turns into a failed placement for MOB and SKY.
        std::vector<engine::Handle<ZQObject>> targets;
        for (ZQObject* m : mobs->FindRange(kPlaceReach)) targets.emplace_back(m);
        // With reach 3 and two mobs found, n is 2, so the indexes below stay inside targets.
        const int n = std::min(reach, static_cast<int>(targets.size()));
        bool ended = false;
        // A wave that finds no mobs places nothing but still counts towards Count.
        if (!targets.empty()) {
            switch (row->TriggerType) {
                case 1:
                    // With Count 5 and two mobs found each time, waves k = 0 and k = 1 place an
                    // effect, then 2 >= 2 ends the loop.
                    if (!RunEffect(k, Skill, targets[0].Get(), false)) co_return;
                    // one wave per mob in reach
                    ended = k + 1 >= static_cast<int>(targets.size());
                    break;
                case 2:
                    // One effect per mob, with a pause after each. Passing true ties the hit box
                    // to that mob.
                    for (int i = 0; i < n; ++i) {
                        if (!RunEffect(k, Skill, targets[static_cast<size_t>(i)].Get(), true)) co_return;
                        co_await engine::WaitForSeconds(row->WaitTime);
                    }
                    break;
                case 3:
                    // The same number of placements as above, but in the order SRandom yields.
                    SRandom::Create(n);
                    for (int i = 0; i < n; ++i) {
                        const int j = SRandom::GetNextValue();
                        // Keeps a draw outside 0 to n - 1 from indexing targets. It ends this
                        // wave's placements, not the skill.
                        if (j < 0 || j >= n) break;
                        if (!RunEffect(k, Skill, targets[static_cast<size_t>(j)].Get(), false)) co_return;
                        co_await engine::WaitForSeconds(row->WaitTime);
                    }
                    break;
                default: break;
            }
        }
        // A break inside the switch cannot leave the wave loop, hence the flag.
        if (ended) break;
        // Spreads an attack's waves over its lifetime: 2 seconds and Count 4 give 0.5 between
        // waves. Other skills go to the next wave without this pause.
        if (IsAttack(*row)) co_await engine::WaitForSeconds(row->lifetime / static_cast<float>(row->Count));
    }
    co_await engine::NextFrame{};
}

// Null tells IPlaySkillEffect to stop. bTarget decides whether the hit box is bound to tTarget;
// the position may use tTarget either way.
GameObject* ZQSkillManager::RunEffect(int count, const Record& Skill, ZQObject* tTarget, bool bTarget) {
    const SKILLDATA* row = Row(Skill.get());
    ZQHero* hero = ZQHero::Instance();
    ZQPoolManager* pool = ZQPoolManager::Instance();
    const ZQMobManager* mobs = ZQMobManager::Instance();
    if (!row || !hero || !pool || !mobs) return nullptr;
    // count is the wave number, so sound and rush belong to the first wave. Triggers 2 and 3 pass
    // the same number for each mob, so there they run once per placement.
    if (count == 0) {
        if (auto* res = ZQResourceManager::Instance()) res->Play2DSound(row->EffectSound);
        if (row->Rush == 1) hero->RushRun();
    }
    GameObject* fx = nullptr;
    switch (row->SPostion) {
        case SKILLPOSTION::MOB: {
            if (!tTarget) return nullptr;
            Vector3 at = row->IsMobTarget ? tTarget->GetPosition() + Vector3{row->TargetPosX, 0, 0}
                                          : hero->GetPosition();
            // Overrides the position chosen above with that of the mob at index m, or the first
            // when the list is too short: m = 2 takes list[2] of five mobs, but list[0] of two.
            if (row->CenterRun) {
                const auto list = mobs->FindRange(kPlaceReach);
                if (list.empty()) return nullptr;
                const int m = mobs->GetRangeMobCount(row->Range);
                const size_t i = m < static_cast<int>(list.size()) ? static_cast<size_t>(m) : 0;
                at = list[i]->GetPosition() + Vector3{row->TargetPosX, 0, 0};
            }
            fx = pool->RunParticle(nullptr, at, Vector3::one(), row->Effect, kEffectLife);
            break;
        }
        case SKILLPOSTION::HERO:
            fx = pool->RunParticle(nullptr, hero->GetPosition(), Vector3::one(), row->Effect, kEffectLife);
            break;
        case SKILLPOSTION::SKY: {
            if (!tTarget) return nullptr;
            const Vector3 t = tTarget->GetPosition();
            // The shot starts beside the target's x, or at a random x between 0 and Range, and is
            // sent at the target's object in both cases.
            const Vector3 from = row->IsMobTarget
                                     ? Vector3{t.x + row->TargetPosX, row->TargetPosY, t.z}
                                     : Vector3{engine::Device::RandomRange(0.0f, row->Range), row->TargetPosY,
                                               hero->GetPosition().z};
            const Game_App* app = Game_App::Instance();
            fx = pool->ShootParticle(nullptr, from, tTarget->gameObject(), row->ShootSpeed, row->Effect,
                                     app ? app->Test4 : 0.1f);
            break;
        }
    }
    if (!fx) return nullptr;
    // Effects registered without a hit box have no DamageBall and stay purely visual.
    if (auto* ball = fx->GetComponentInChildren<DamageBall>(true))
        ball->BeginSkill(hero, bTarget ? tTarget : nullptr, mobs->GetRangeMobCount(row->Range), row->Effect3,
                         row->bDetectClose, row->SPostion);
    // Each placement replaces the one before, so IsRun watches only the latest effect.
    m_gNowEffect = engine::Handle<GameObject>(fx);
    return fx;
}

// ------------------------------------------------------- waits and timers ----

bool ZQSkillManager::IsRun() {
    // A latest effect that has been switched off ends the wait. An absent one proves nothing, so
    // the checks below decide.
    if (GameObject* fx = m_gNowEffect.Get(); fx && !fx->activeSelf()) return true;
    const ZQMobManager* mobs = ZQMobManager::Instance();
    if (!mobs || !mobs->Find(0)) return true;
    // Only a live damage skill that is not a Buff 1 row keeps the hero waiting.
    for (const auto& rec : Loadout()) {
        const SKILLDATA* row = Row(rec.get());
        if (row && row->SkillType == SKILLPOWER::DAMAGE && row->Buff != 1 && rec->IsLife()) return false;
    }
    return true;
}

// Asks IsRun once a frame, and finishes without waiting when it is already true.
engine::Routine ZQSkillManager::WaitSkill() {
    while (!IsRun()) co_await engine::NextFrame{};
}

void ZQSkillManager::InitData() {
    for (const auto& rec : Loadout()) {
        if (!rec) continue;
        rec->Runcount = 0;
        rec->Reset();
    }
    // This ends waves still being placed and the buff loop too, so the loop has to be started
    // after it, not before.
    StopAllCoroutines();
    StartCoroutine("IBuffStackRun");
    if (auto* shake = CameraShake::Instance()) shake->Close();
}

// InitData stops this loop before starting its own, so the two never run side by side.
void ZQSkillManager::Create() {
    ZQManager<ZQSkillManager>::Create();
    StartCoroutine("IBuffStackRun");
}

engine::Routine ZQSkillManager::IBuffStackRun() {
    for (;;) {
        co_await engine::WaitForSeconds(0.1f);
        for (const auto& rec : Loadout()) {
            const SKILLDATA* row = Row(rec.get());
            // Rows with a positive Stack start again whenever their cooldown is over, with no cast
            // and no mana check.
            if (!row || row->Stack <= 0 || rec->IsCooltime()) continue;
            rec->StartSkill();
            const ZQHero* hero = ZQHero::Instance();
            // The buff's timing has already restarted; without a hero only the particles are
            // skipped.
            if (!hero) continue;
            if (!row->Effect2.empty()) Particle(row->Effect2, hero->GetPosition());
            Particle(row->Effect, hero->GetPosition());
        }
    }
}

// Counts game time from the unscaled frame time: at timeScale 2 a wait of 1 takes half a real
// second, and at 0 it does not advance. A wait of 0 or less ends at once.
engine::Routine ZQSkillManager::WaitTimeFunc(float fwait) {
    float t = 0;
    while (t < fwait) {
        co_await engine::NextFrame{};
        t += engine::Time::timeScale() * engine::Time::unscaledDeltaTime();
    }
}

// ------------------------------------------------------------------ sums ----

double ZQSkillManager::GetRunSkill(SKILLPOWER power) {
    double sum = 0;
    // Damage comes from the running attack skill alone; damage rows in the loadout add nothing
    // here.
    if (power == SKILLPOWER::DAMAGE) {
        sum = m_AttackSkill ? m_AttackSkill->EquipPower() : 0;
    } else {
        for (const auto& rec : Loadout()) {
            const SKILLDATA* row = Row(rec.get());
            // Buff 1 rows count all the time, others only while they are live.
            if (row && row->SkillType == power && (row->Buff == 1 || rec->IsLife())) sum += rec->EquipPower();
        }
    }
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    SLOTITEM* booster = inven ? inven->GetItem(ZQEnum::ToInt(ZQEnum::GITEM::TotalSkill)) : nullptr;
    // The booster is a percentage on top of the sum: 40 with a booster of 25 gives 50. Without a
    // booster the factor is 1.
    return sum * (1 + (booster ? booster->EquipPower() : 0) / 100);
}

// Turns percentages into a fraction: 20 and 30 give 0.5. The TotalSkill booster is not applied
// here.
float ZQSkillManager::GetAttackSpeed() {
    double sum = 0;
    for (const auto& rec : Loadout()) {
        const SKILLDATA* row = Row(rec.get());
        if (row && row->SkillType == SKILLPOWER::ATTACKSPEED && (row->Buff == 1 || rec->IsLife()))
            sum += rec->EquipPower();
    }
    return static_cast<float>(sum / 100);
}

// The first live speed skill decides, and later ones are ignored. Level 5 of 20 gives 0.25;
// without a live one the result is 0.
float ZQSkillManager::GetSpeedRate() {
    for (const auto& rec : Loadout()) {
        const SKILLDATA* row = Row(rec.get());
        if (!row || row->SkillType != SKILLPOWER::SPEED || !rec->IsLife()) continue;
        const int top = rec->ItemData()->MaxLevel;
        // a row without a top level counts as at full speed
        return top == 0 ? 1.0f : static_cast<float>(rec->NLevel()) / static_cast<float>(top);
    }
    return 0;
}

// -------------------------------------------------------------- the rest ----

void ZQSkillManager::OnSkillReset() {
    if (auto* inven = ZQInvenManager::Instance()) inven->ResetSkill();
    // The local loadout is emptied before this call, and the server's reply is ignored.
    if (auto* sock = ZQSocketManager::Instance()) sock->UpdateActiveSkill([](const engine::Json&) {});
}

void ZQSkillManager::CloseParticle(GameObject* gg) { DamageBall::ClosePooled(gg); }

// ------------------------------------------------------------- templates ----

namespace {

// The hit box sits on a child object, where RunEffect looks for the DamageBall.
void SkillEffect(GameObject& root, bool hitBox, bool sky) {
    root.AddComponent<engine::ParticleSystem>();
    root.AddComponent<ParticleUtil>();
    if (!hitBox) return;
    auto* ball = GameObject::Create("DamageBall", &root);
    ball->AddComponent<engine::ParticleSystem>();
    if (sky) {
        // meets the ground box when the shot comes down
        auto* box = ball->AddComponent<engine::BoxCollider2D>();
        // A trigger reports overlaps without pushing the bodies it meets.
        box->isTrigger(true);
        box->size({0.5f, 0.5f});
    }
    ball->AddComponent<DamageBall>();
}

}  // namespace

void ZQSkillManager::RegisterTemplates() {
    struct Kind {
        const char* name;
        bool hitBox;
        bool sky;
    };
    // Ten kinds in four elements make 40 templates, such as Particle/Skill_slash_Fire.
    static const Kind kKinds[] = {
        {"slash", true, false}, {"arrow", true, true},  {"blast", true, false}, {"storm", true, true},
        {"judge", true, false}, {"heal", false, false}, {"focus", false, false}, {"mana", false, false},
        {"haste", false, false}, {"guard", false, false},
    };
    for (const Kind& k : kKinds)
        for (const char* element : {"Fire", "Water", "Wind", "Land"})
            engine::Templates::Register(std::string("Particle/Skill_") + k.name + "_" + element,
                                        [k](GameObject& root) { SkillEffect(root, k.hitBox, k.sky); });
}

namespace {

// The flag exists only to run the registration during static initialization.
[[maybe_unused]] const bool kTemplates = [] {
    ZQSkillManager::RegisterTemplates();
    return true;
}();

}  // namespace

// IBuffStackRun is started by its name as text, so the method, that text and this list must change
// together.
ENGINE_METHODS(ZQSkillManager, ENGINE_METHOD(ZQSkillManager, IBuffStackRun), ENGINE_METHOD(ZQSkillManager, WaitSkill),
               ENGINE_METHOD(ZQSkillManager, AutoPlay), ENGINE_METHOD(ZQSkillManager, StopAutoPlay),
               ENGINE_METHOD(ZQSkillManager, AutoToggle), ENGINE_METHOD(ZQSkillManager, OnSkillReset),
               ENGINE_METHOD(ZQSkillManager, InitData))
