#pragma once
#include <memory>
#include <string>

#include "data/ZQEnum.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/ZQManager.h"

namespace ZQStruct {
class SLOTITEM;
}
class ZQObject;

// Casts the hero's loadout skills: pays and times the cast, plays the hero's
// skill clip and places the effects (with their hit boxes) on the mobs, in the
// sky or on the hero; restarts stacking buffs and sums skill powers for the
// hero's stats.
class ZQSkillManager : public ZQManager<ZQSkillManager> {
    ENGINE_COMPONENT(ZQSkillManager, ZQManager<ZQSkillManager>)
public:
    using Record = std::shared_ptr<ZQStruct::SLOTITEM>;

    float fTestSec = 0.4f;  // not used
    // Automatic casting: the hero casts on its own.
    bool m_bAuto = false;
    engine::Handle<engine::GameObject> m_gCameraShake;  // not used
    // The effect object of the latest placed skill effect.
    engine::Handle<engine::GameObject> m_gNowEffect;
    // The running attack skill; mobs hold their attacks meanwhile.
    Record m_AttackSkill;

    // Casts the skill; the length of the hero's turn, 0 when refused. Mana,
    // cooldown and attack count are the caller's to check.
    float Play(const Record& Skill);
    // False when the running stage bans the skill's element.
    bool IsAllowSkill(int skill);
    // Whether the record may be cast now; not used by the game's own turn.
    bool IsAllowSkill(const Record& v);
    bool IsSkill() const { return m_AttackSkill != nullptr; }
    // No attack skill runs any more.
    void ClearNowSkill() { m_AttackSkill.reset(); }
    // The stage loop may go on: no attack skill keeps the hero waiting.
    bool IsRun();
    engine::Routine WaitSkill();
    // At each stage-run start: every loadout record's timing cleared.
    void InitData();
    void Create() override;

    // The running skills' bonus for one power.
    double GetRunSkill(ZQEnum::SKILLPOWER power);
    float GetAttackSpeed();
    // Level over the top level of the first live speed skill.
    float GetSpeedRate();

    void AutoPlay() { m_bAuto = true; }
    void StopAutoPlay() { m_bAuto = false; }
    void AutoToggle() { m_bAuto = !m_bAuto; }
    // Empties the selected loadout and writes it to the server.
    void OnSkillReset();
    // Closes the pooled effect that holds gg.
    void CloseParticle(engine::GameObject* gg);

    void PlaySkillEffect(const Record& Skill);
    void StartEffect(const Record& Skill);
    // One placed effect; the effect object, or null when none was placed.
    engine::GameObject* RunEffect(int count, const Record& Skill, ZQObject* tTarget, bool bTarget);
    engine::Routine IPlaySkillEffect(Record Skill);
    engine::Routine IBuffStackRun();
    engine::Routine WaitTimeFunc(float fwait);

    // The pooled skill effects ("Particle/Skill_<kind>_<element>") with their
    // hit boxes, and the mobs' missiles.
    static void RegisterTemplates();
};
