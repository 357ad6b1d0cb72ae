#pragma once
#include <memory>

#include "data/SLOTITEM.h"
#include "engine/Animation.h"
#include "screens/inven/InvenListUI.h"
#include "ui/ZQButton.h"

// The area browser of the adventure: one area at a time, with its stage
// window beside it.
class AdventureListDlg : public InvenListUI {
    ENGINE_COMPONENT(AdventureListDlg, InvenListUI)
public:
    static constexpr int kFirstArea = 151;
    static constexpr int kLastArea = 159;

    std::shared_ptr<ZQStruct::SLOTITEM> m_SelectItem;
    int m_Point = kFirstArea;
    // The area shown at opening: the stage rows' backgrounds count from it.
    int m_StartPoint = kFirstArea;
    int m_MaxPoint = kLastArea;
    // The second map's button (not open yet).
    engine::Handle<ZQButton> m_Dungion;
    engine::Handle<engine::Animation> m_kAnimation;
    engine::Handle<engine::GameObject> m_gPrev;
    engine::Handle<engine::GameObject> m_gNext;
    engine::Handle<ScrollListUI> m_SubDlgUI;

    void Open() override;
    void OnShow() override;
    void UpdateData() override;
    void UpDateInven() override;
    void OnPrev();
    void OnNext();
    void OnAdventure();
    void OnDungion();
    // The highest open area of the first map; the first when none is open.
    static int GetSelectStage();
    int GetStage() const { return m_Point - m_StartPoint + 1; }
    void CheckPlay() {}

    static void BuildView(engine::GameObject& root);

private:
    void Select(int id);
    // The first map, on its highest open area.
    void SelectFirstMap();
};
