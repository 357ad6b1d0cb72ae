#pragma once
#include <memory>
#include <vector>

#include "data/SLOTITEM.h"
#include "engine/ui/Text.h"
#include "screens/inven/InvenListUI.h"
#include "ui/WindowRegistry.h"
#include "ui/WindowUIX.h"

// The card fusion window: cards of one tier go into the crafting slots, by
// hand or automatically, and every 5 placed cards fuse into one card of the
// next tier. A card record's SKCount is its count still free to place; a
// crafting entry's SKCount the number placed.
class SkillCardDlg : public WindowUIX<SkillCardDlg>, public IItemListSource {
    ENGINE_COMPONENT(SkillCardDlg, WindowUIX<SkillCardDlg>)
public:
    using ItemPtr = std::shared_ptr<ZQStruct::SLOTITEM>;

    // The crafting entries: detached copies of the card records.
    std::vector<ItemPtr> m_kList;
    engine::Handle<engine::Text> Skillcardtitlle;
    engine::Handle<engine::Text> SkillTextInfo;
    engine::Handle<engine::Text> SkillTextInfoCount;
    engine::Handle<InvenListUI> m_kInvenList;
    engine::Handle<InvenListUI> m_kSkillCardList;
    // The current tier, 1-4.
    int m_Group = 1;

    void Open() override;
    void UpdateData() override;
    // The tier tabs, 0-3.
    void OnBtn(int num);
    // The crafting entry of that card; null without one.
    ZQStruct::SLOTITEM* GetItem(int id) const;
    void RegCard(const ItemPtr& sItem, int ncount);
    void DelCard(int id);
    // Fills the empty crafting slots with the largest multiple of 5 cards.
    void OnAutoMerge();
    // Fuses the placed cards.
    void OnMerge();

    const std::vector<ItemPtr>& ItemList() const override { return m_kList; }

    static constexpr int kCardsPerFusion = 5;

    static void BuildView(engine::GameObject& root);

private:
    // The entries and free counts follow the inventory again (a card may
    // have been spent since it was placed): no entry holds more than its
    // record has, and free + placed = the record's whole count.
    void SyncWithInventory();
    int Placed() const;
    void RefreshLists();
};
