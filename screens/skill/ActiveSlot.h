#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/SlotItemUI.h"
#include "ui/ZQImage.h"

class InvenListUI;

// One slot of the game page's loadout bar: a skill with its cooldown, or an
// open slot, the next slot to buy ("plus") or a slot further off (locked).
class ActiveSlot : public SlotItemUI {
    ENGINE_COMPONENT(ActiveSlot, SlotItemUI)
public:
    engine::Handle<engine::GameObject> m_gEmpty;
    engine::Handle<engine::GameObject> m_gPluse;
    engine::Handle<engine::GameObject> m_gLock;
    // The running stage forbids the skill.
    engine::Handle<engine::GameObject> m_gSkillLock;
    engine::Handle<engine::Image> m_Cooltime;
    engine::Handle<ZQImage> m_kItem;
    engine::Handle<engine::Text> m_kTextCount;
    // Optional.
    engine::Handle<engine::GameObject> m_gBuffmark;
    bool m_bCreate = false;

    void Create(ScrollListUI* list, int num) override;
    bool UpdateData() override;
    void Update() override;
    // The slot's tap: places the waiting skill in equip mode, else casts.
    void OnPlay();
    // The plus slot's button.
    void OnPlus();

    // The skill id of the row; 0 for a slot without skill.
    int SkillID() const;
    // The inventory record of the row's skill; null for a slot without one.
    std::shared_ptr<ZQStruct::SLOTITEM> SkillRecord() const;

    // The row's children and their bindings.
    static void BuildRow(engine::GameObject& row);
    // A loadout bar under parent: the item list of the loadout's kind, with
    // ActiveSlot rows.
    static InvenListUI* BuildBar(engine::GameObject& parent, const std::string& name);
};

