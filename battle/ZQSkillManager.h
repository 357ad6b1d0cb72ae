#pragma once
#include "ui/ZQManager.h"

class ZQSkillManager : public ZQManager<ZQSkillManager> {
    ENGINE_COMPONENT(ZQSkillManager, ZQManager<ZQSkillManager>)
public:
    // An attack skill of the hero is running; mobs hold their attacks meanwhile.
    bool m_AttackSkill = false;
    bool IsSkill() const { return m_AttackSkill; }
};
