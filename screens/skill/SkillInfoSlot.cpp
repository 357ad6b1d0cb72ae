/*
 * Fills skill rows with their cost texts and marks those in the hero's loadout. Both row classes
 * look the record up from the row's current skill id on each refresh and ask the hero manager
 * about it, so they keep no copy that could go stale.
 */
#include "screens/skill/SkillInfoSlot.h"

#include <string>

#include "battle/GamePlay.h"
#include "data/SKILLDATA.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "screens/skill/SkillRow.h"
#include "ui/ScrollListUI.h"

namespace {

void Put(const engine::Handle<engine::Text>& h, const std::string& s) {
    if (auto* t = h.Get()) t->text(s);
}

// The record of the row's skill; null for none.
const ZQStruct::SLOTITEM* RowRecord(const SlotItemUI& row) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(RowSkillID(row)) : nullptr;
}

// Without a record or a hero manager the skill counts as not equipped.
bool InLoadout(const ZQStruct::SLOTITEM* rec) {
    const auto* hero = ZQHeroManager::Instance();
    return rec && hero && hero->IsActiveSkill(rec->NItem());
}

}  // namespace

bool SkillInfoSlot::UpdateData() {
    InvenSlot::UpdateData();
    Put(m_kText3, "MP 소모");
    const ZQStruct::SLOTITEM* rec = RowRecord(*this);
    const ZQStruct::GITEMDATA* data = rec ? rec->ItemData() : nullptr;
    const ZQStruct::SKILLDATA* skill = data ? data->SkillData.get() : nullptr;
    if (!skill) return true;
    // Buff 1 is shown as a passive skill, which has neither a waiting time nor a mana cost to
    // list.
    if (skill->Buff == 1) {
        Put(m_kText1, "PASSIVE");
        Put(m_kText2, "-");
        Put(m_kText4, "-");
    } else {
        // A skill is paced either by time or by attacks; a needed attack count above 0 takes the
        // place of the cooldown.
        if (skill->needattack <= 0) {
            Put(m_kText1, "대기시간");
            // One decimal is kept, so a cooldown of 12 reads 12.0.
            Put(m_kText2, engine::Format("{0:F1}", skill->cooltime));
        } else {
            Put(m_kText1, "필요공격수");
            Put(m_kText2, std::to_string(skill->needattack));
        }
        Put(m_kText4, skill->mana > 0 ? std::to_string(skill->mana) : std::string("-"));
    }
    Put(m_kEquip, InLoadout(rec) ? "장착중" : "슬롯장착");
    return true;
}

void SkillSlot::OnEnable() {
    InvenSlot::OnEnable();
    // The flag is set here only while a game is running; otherwise it waits for UpdateData.
    if (GamePlay::Instance() && ZQGlobal::g_bGameStart) UpdateFlag();
}

void SkillSlot::UpdateFlag() {
    if (auto* g = m_gEquipFlag.Get()) g->SetActive(InLoadout(RowRecord(*this)));
}

bool SkillSlot::UpdateData() {
    UpdateFlag();
    return InvenSlot::UpdateData();
}

ENGINE_NO_METHODS(SkillInfoSlot)
ENGINE_NO_METHODS(SkillSlot)
