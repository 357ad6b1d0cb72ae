#pragma once
#include "data/ZQEnum.h"
#include "ui/ZQManager.h"

namespace ZQStruct {
class SLOTITEM;
}

// Casts the hero's loadout skills. What the hero asks of it lives here; the
// casting itself is still to come, so every answer is neutral for now.
class ZQSkillManager : public ZQManager<ZQSkillManager> {
    ENGINE_COMPONENT(ZQSkillManager, ZQManager<ZQSkillManager>)
public:
    // Automatic casting: the hero casts on its own.
    bool m_bAuto = false;

    // Casts the skill; the length of the hero's turn, 0 when refused.
    float Play(ZQStruct::SLOTITEM* Skill);
    // False when the running stage bans the skill's element.
    bool IsAllowSkill(int skill);
    // No attack skill runs any more.
    void ClearNowSkill() {}
    // The running skills' bonus for one power.
    double GetRunSkill(ZQEnum::SKILLPOWER power);
    float GetAttackSpeed() { return 0; }
    float GetSpeedRate() { return 0; }
    // An attack skill of the hero is running; mobs hold their attacks meanwhile.
    bool m_AttackSkill = false;
    bool IsSkill() const { return m_AttackSkill; }
};
