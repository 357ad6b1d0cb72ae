#pragma once
#include <array>
#include <memory>
#include <vector>

#include "data/SLOTITEM.h"
#include "engine/Routine.h"
#include "screens/inven/InvenListUI.h"
#include "ui/PopupWindow.h"
#include "ui/SlotItemUI.h"
#include "ui/SubWindow.h"
#include "ui/ZQButton.h"
#include "ui/ZQText.h"

// The summon result: the batch's rows one after another, the gem balance,
// buttons to summon again and the auto-repeat toggle. Closing it closes the
// summon screen too.
class ResultViewDlg : public InvenListUI {
    ENGINE_COMPONENT(ResultViewDlg, InvenListUI)
public:
    // [0] weapons, accessories and skill cards; [1] relics.
    std::array<engine::Handle<engine::GameObject>, 2> m_gType;
    std::array<engine::Handle<ZQText>, 2> m_kTexts;
    std::array<engine::Handle<ZQText>, 2> m_kTextsPrice;
    engine::Handle<ZQText> m_kMessage;
    // Selected: auto-repeat is wanted.
    engine::Handle<ZQButton> m_Auto;
    engine::Handle<engine::GameObject> m_gAutoMask;
    engine::Handle<ZQText> m_kGem;
    // How long the listing waits for its rows before it gives up.
    float m_fRowWaitLimit = 10;

    // The result window's own handle (the item-list alias may be taken by
    // another list).
    static ResultViewDlg* Own() { return s_Own.Get(); }

    void Show(const std::vector<std::shared_ptr<ZQStruct::SLOTITEM>>& klist, CBFunction func) override;
    void Open() override;
    void Close() override;
    void OnExit() override;
    void Awake() override;
    // Opens only when asked.
    void OnShow() override {}

    void OnClickClose();
    void OnAuto();
    void OnAutoCancel();
    void OnGacha11();
    void OnGacha33();
    void OnGacha1();
    void SetGemText();
    // Switches the toggle's look without running its handlers.
    void SetAuto(bool on);
    bool IsAuto() const;

    engine::Routine IRunExit(CBFunction func);

    static void BuildView(engine::GameObject& root);

private:
    // b: the batch size of the button pressed; auto-repeat from the two
    // numbered buttons when the toggle is selected.
    void Resummon(int b, bool autoButton);
    inline static engine::Handle<ResultViewDlg> s_Own;
};

// A second, smaller result list; it never opens by itself.
class ResultMiniViewDlg : public InvenListUI {
    ENGINE_COMPONENT(ResultMiniViewDlg, InvenListUI)
public:
    void OnShow() override {}
    static void BuildView(engine::GameObject& root);
};

// A row of the summon-level rewards: levels 2 to 9 of the weapon ("Type=1")
// or accessory summon level each pay once.
class SummonSlot : public SlotItemUI {
    ENGINE_COMPONENT(SummonSlot, SlotItemUI)
public:
    engine::Handle<engine::GameObject> m_gNotUse;
    // [0] the claim button, [1] the claimed mark.
    std::array<engine::Handle<engine::GameObject>, 2> m_gUseObject;

    bool UpdateData() override;
    void OnClick() override;

    // The reward record of a level (null outside levels 2 to 9).
    static ZQStruct::SLOTITEM* RewardRecord(bool weapons, int level);

private:
    bool IsWeaponList() const;
    int RowLevel() const;
};

// The summon menu panel and popup.
class SummonPopup : public SubWindow<SummonPopup> {
    ENGINE_COMPONENT(SummonPopup, SubWindow<SummonPopup>)
public:
    static void BuildView(engine::GameObject& root);
};

class SummonsDlg : public PopupWindow<SummonsDlg> {
    ENGINE_COMPONENT(SummonsDlg, PopupWindow<SummonsDlg>)
public:
    void Awake() override;
    // Both reward lists rebuild.
    void UpdateData() override;
    static void BuildView(engine::GameObject& root);
};
