#pragma once
#include <array>

#include "data/SLOTITEM.h"
#include "engine/ui/Controls.h"
#include "screens/inven/InvenListUI.h"
#include "screens/option/OptionPowerUI.h"
#include "ui/WindowUIX.h"
#include "ui/ZQText.h"

// A companion's detail window: the companion and its three powers, their
// prices, the element damage it gives and its promotion option lines. Left
// and right step through the owned companions.
class FriendDlg : public WindowUIX<FriendDlg> {
    ENGINE_COMPONENT(FriendDlg, WindowUIX<FriendDlg>)
public:
    static constexpr int kFriends = 4;
    static constexpr int kFirstFriend = 107;

    int m_nFriendNumber = 0;
    engine::Handle<ZQText> m_Status;
    engine::Handle<ZQText> m_Price_1, m_Price_2, m_Price_3;
    engine::Handle<engine::Image> m_Coin_1, m_Coin_2, m_Coin_3;
    engine::Handle<InvenListUI> m_kInvenListUI;
    engine::Handle<OptionPowerUI> m_kOptionPowerUI;

    // A companion record picks the companion; any other keeps the last one.
    void Show(const ZQStruct::SLOTITEM& sItem);
    // The rows' way in: the record of that item id.
    void Show(int item);
    // Owned; below 0 counts as the last companion, past it as the first.
    bool CheckFriend(int num) const;
    void OnLeft();
    void OnRight();
    void UpdateData() override;
    void OnOptionPower();
    void OnButtonClick(int num) override;
    // The grade information of the companions.
    void OnGradeInfo();
    // The promotion of the companion shown.
    void OnFriendJob();

    static void BuildView(engine::GameObject& root);
};
