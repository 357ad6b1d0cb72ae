#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "data/ZQEnum.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScrollListUI.h"
#include "ui/SlotItemUI.h"
#include "screens/inven/InvenSlot.h"
#include "ui/SubWindow.h"
#include "ui/ViewBuilder.h"

// The item list behind every inventory tab and item panel: its kind decides
// which records it lists and what a row click does. Rows are served as 43
// named text columns; each row view is bound to the record it shows, so a
// change of the record refreshes the row.
class InvenListUI : public SubWindow<InvenListUI> {
    ENGINE_COMPONENT(InvenListUI, SubWindow<InvenListUI>)
public:
    using ItemPtr = std::shared_ptr<ZQStruct::SLOTITEM>;
    using INVENTYPE = ZQEnum::INVENTYPE;

    static constexpr int kColumnCount = 43;

    // Rows are not bound to their records.
    bool m_DontSlotLink = false;
    // Set by the scene object or by Show; a list nobody gave a kind shows
    // what it was handed.
    INVENTYPE NType = INVENTYPE::NONE;
    // The inventory's own records in row order; only the blanks that pad the
    // loadout list belong to the list.
    std::vector<ItemPtr> m_kList;

    void OnButtonClick(int num) override;
    // Refills by kind and rebuilds the rows, with selection.
    void UpdateData() override;
    // Binds the row view to the record of row `number`, once.
    void SetSlotUI(int number, SlotItemUI* slot) override;

    virtual void UpDateInven();
    // Shows kind num (on an open window the rows follow at the next refresh).
    void Show(int num);
    // Shows exactly these records until a kind is shown again.
    virtual void Show(const std::vector<ItemPtr>& klist, CBFunction func);
    // The same without opening the window.
    void UpdateList(const std::vector<ItemPtr>& klist);
    ZQStruct::SLOTITEM* GetSelectItem() const;
    void AddItem(const ItemPtr& sdata);

    // ---- the list delegates ----
    void SetScroll();
    int GetListCount() const { return static_cast<int>(m_kList.size()); }
    static int GetListColumnCount() { return kColumnCount; }
    static std::string GetListColumn(int Col);
    std::string GetListValue(int Raw, int Col) const;

    // One cell of a record's row.
    static std::string Cell(ZQStruct::SLOTITEM& rec, int Col);
    // The power column: the record's power and what one more level would
    // give, or its power with "MAX" when no level is left.
    static std::string NextValue(ZQStruct::SLOTITEM& rec);

    // The records the skill-card screen has put up; empty without it.
    static std::vector<ItemPtr> SkillCardList();

protected:
    // Fills m_kList by kind; false when the kind keeps the list it was given.
    bool FillByKind();
};

// A list that opens only when asked, never because its object comes on.
class InvenListViewDlg : public InvenListUI {
    ENGINE_COMPONENT(InvenListViewDlg, InvenListUI)
public:
    void OnShow() override {}
};

// The learned skills (use state 1).
class SkillInvenListUI : public InvenListUI {
    ENGINE_COMPONENT(SkillInvenListUI, InvenListUI)
public:
    engine::Handle<engine::RectTransform> m_tSkillRect;

    void UpDateInven() override;
    engine::Vector2 GetCalSize() const;
};

// The scrolling list of the skill lists.
class SkillScrollListUI : public ScrollListUI {
    ENGINE_COMPONENT(SkillScrollListUI, ScrollListUI)
};

// A row that shows its content a while after it is made, so that rows come
// in one after another.
class SlotItemWait : public SlotItemUI {
    ENGINE_COMPONENT(SlotItemWait, SlotItemUI)
public:
    float WaitTime = 0.1f;
    engine::Handle<engine::GameObject> m_visible;

    void OnCreate() override;
    void ShowFunc();
};

// The view of an item list: the window's view "View" holds the scrolling
// list "List" whose row template is an InvenSlot named "Slot" with the
// default row's children.
namespace invenview {
// The default row's children: title, level, price, power, count, the relic
// chance, the overlay and the hold-to-buy button "UpBtn".
void DefaultRow(engine::GameObject& row);

// Row is the row's class (an InvenSlot); rowMore adds to the default row.
template <class L = InvenListUI, class Row = InvenSlot>
L* Build(engine::GameObject& parent, const std::string& name, ZQEnum::INVENTYPE kind, float cellW = 1000,
         float cellH = 160, const std::function<void(engine::GameObject& row)>& rowMore = {}) {
    engine::GameObject* root = engine::CreateUIObject(name, &parent);
    ViewBuilder<L> v(*root);
    L& w = v.window();
    w.NType = kind;
    auto view = v.Node("View").Visible();
    typename ViewNode<L>::ListLayout layout;
    layout.cellW = cellW;
    layout.cellH = cellH;
    auto parts = view.template List<Row>("List", layout, [&](ViewNode<L>& r) {
        DefaultRow(r.obj());
        if (rowMore) rowMore(r.obj());
    });
    parts.list.Bind(&L::m_gScrollList);
    return &w;
}
}  // namespace invenview
