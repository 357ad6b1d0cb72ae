#pragma once
#include "data/SLOTITEM.h"
#include "engine/Routine.h"
#include "ui/EffectUI.h"
#include "ui/SlotItemUI.h"

class InvenListUI;

// The row of every item list window: it binds the row's columns, shows an
// overlay on rows that cannot be used, and turns a click into the action of
// its list's kind. Every payment checks what it buys before it is taken.
class InvenSlot : public SlotItemUI {
    ENGINE_COMPONENT(InvenSlot, SlotItemUI)
public:
    // The success effect of a gold enhancement.
    engine::Handle<EffectUI> m_EffectUI;
    // Shown on an empty, locked or not yet usable row.
    engine::Handle<engine::GameObject> m_gEmpty;

    void OnDisable() override;
    void OnDestroy() override;

    ZQStruct::SLOTITEM* GetItem() const;
    bool UpdateData() override;
    void OnClick() override;

    // Holding the row clicks at once, after 0.4 s, then every 0.01 s.
    void OnButtonPress();
    void OnButtonUp();
    engine::Routine IPressRun();

    void OnFriendJob();
    void OnSkillEnchant();
    void OnSkillEquip();
    void OnSkillMergeDel();
    void OnSkillCardRegDlg();
    void OnSkillInfo();
    // num 0: the materials are missing.
    void OnSkillLearn(int num);
    void OnQuestBtn();
    // Claims the row's quest; false when it is not claimable.
    bool QuestBtn();

    static constexpr const char* kTopLevel = "최고 레벨을 이미 달성하였습니다!";

private:
    // The list window holding the row's list.
    InvenListUI* ParentList() const;
    // Runs the action of the parent list's kind; false when it stops the rebinding.
    bool RunKind(ZQStruct::SLOTITEM* rec);
};

// The option-power rows.
class OPowerSlot : public InvenSlot {
    ENGINE_COMPONENT(OPowerSlot, InvenSlot)
};
