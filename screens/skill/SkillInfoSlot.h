#pragma once
#include "engine/ui/Text.h"
#include "screens/inven/InvenSlot.h"

// A skill list row with the skill's cooldown or attack count, mana and
// whether the loadout holds it.
class SkillInfoSlot : public InvenSlot {
    ENGINE_COMPONENT(SkillInfoSlot, InvenSlot)
public:
    engine::Handle<engine::Text> m_kEquip;
    engine::Handle<engine::Text> m_kText1;
    engine::Handle<engine::Text> m_kText2;
    engine::Handle<engine::Text> m_kText3;
    engine::Handle<engine::Text> m_kText4;

    bool UpdateData() override;
};

// A skill list row that marks the skills of the current loadout.
class SkillSlot : public InvenSlot {
    ENGINE_COMPONENT(SkillSlot, InvenSlot)
public:
    engine::Handle<engine::GameObject> m_gEquipFlag;

    void OnEnable() override;
    void UpdateFlag();
    bool UpdateData() override;
};
