#pragma once
#include "data/STAGEDATA.h"
#include "engine/Routine.h"
#include "ui/PopupWindow.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

// The offline reward: pays once after login for the minutes away.
class OffLineRewardDlg : public PopupWindow<OffLineRewardDlg> {
    ENGINE_COMPONENT(OffLineRewardDlg, PopupWindow<OffLineRewardDlg>)
public:
    engine::Handle<ZQText> m_kTitle;
    engine::Handle<ZQText> InfoText;
    engine::Handle<ZQText> DropGold;
    engine::Handle<ZQText> DropExp;
    engine::Handle<ZQText> DropQube;
    engine::Handle<ZQText> DropEquip;
    engine::Handle<ZQText> m_kGem;
    engine::Handle<ZQText> Optgem;
    engine::Handle<ZQText> MintoGold;
    engine::Handle<ZQText> MintoExp;
    engine::Handle<ZQImage> m_kWeapon;
    // The stage row the reward was paid for.
    ZQStruct::STAGEDATA Stage;
    // Minutes rewarded.
    int Minites = 0;
    // From Show until Close.
    bool m_Open = false;

    void Awake() override;

    // OffSec: seconds away, from the login reply. Schedules the window for
    // a hero above level 9 away for more than 9 minutes.
    void Show(int OffSec);
    // Waits for the game page and a free popup layer, then opens.
    engine::Routine IRun();
    // Computes, grants and shows the reward; the grant happens once for this
    // window however often its popup opens.
    void ShowOpen();
    // Closes and removes the window: the reward shows once per game scene.
    void Close() override;
    // The minutes of a reward for OffSec seconds away (at most 600).
    static int MinutesFor(int OffSec);

    // The popup opens with the window.
    void OnOpen() override;
    // The reward has been granted.
    bool Paid() const { return m_bPaid; }

    static void BuildView(engine::GameObject& root);

private:
    bool m_bPaid = false;
};

// The popup of the offline reward: opening it pays and fills the window.
class OffLineRewardPopup : public PopupWindow<OffLineRewardPopup> {
    ENGINE_COMPONENT(OffLineRewardPopup, PopupWindow<OffLineRewardPopup>)
public:
    void Open() override;
    // Closes the popup and the offline reward window with it.
    void OnOK();

    static void BuildView(engine::GameObject& root);
};
