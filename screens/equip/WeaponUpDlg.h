#pragma once
#include <vector>

#include "data/SLOTITEM.h"
#include "screens/inven/InvenListUI.h"
#include "ui/WindowUIX.h"
#include "ui/ZQText.h"

// The equipment window of one weapon (items 1-25) or accessory (26-50): the
// item, a step to the item before or after it, equipping it, and fusing
// five copies into one of the next item. The item is always the selected
// slot item (ValueUI::g_SelectSlotItem).
class WeaponUpDlg : public WindowUIX<WeaponUpDlg> {
    ENGINE_COMPONENT(WeaponUpDlg, WindowUIX<WeaponUpDlg>)
public:
    static constexpr int kCopiesPerFusion = 5;

    engine::Handle<InvenListUI> m_kMergeUI;
    engine::Handle<ZQText> m_kTitle, m_kSubTitle1, m_kSubTitle2, m_kSubTitle3;
    // 0 weapon, 1 accessory.
    int m_nType = 0;
    // The item to go back to when the fusion view closes.
    ZQStruct::SLOTITEM* m_kPreSITEM = nullptr;
    std::vector<engine::Handle<ZQText>> MergeCntText1, MergeCntText2, MergeCntText3;
    // Copies of the next item to make.
    int m_MergeCnt = 0;

    void Show(int Type);
    void OpenMerge();
    void MergePlus();
    void MergeMinus();
    void MergeUpdate();
    void OnMergeWeapon();
    void OnPrev();
    void OnNext();
    void OnEquip();
    void UpdateData() override;
    // From the fusion view back to the main view; from there the window closes.
    void Close() override;

    static ZQStruct::SLOTITEM* Current();
    // The main view's list and the fusion view's, in child order.
    InvenListUI* MainList() const { return List(0); }
    InvenListUI* FusionList() const { return List(1); }
    bool InFusion() const;

    static void BuildView(engine::GameObject& root);

private:
    InvenListUI* List(std::size_t n) const;
    void ShowList(bool fusion);
};
