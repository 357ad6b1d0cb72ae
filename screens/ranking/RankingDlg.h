#pragma once
#include <string>

#include "battle/ZQUser.h"
#include "ui/ItemInfoUI.h"
#include "ui/PopupWindow.h"
#include "ui/SlotItemUI.h"
#include "ui/ViewTree.h"
#include "ui/ZQText.h"

// The players' ranking from the server, with the player's own rank; a row
// opens that player's profile.
class RankingDlg : public PopupWindow<RankingDlg> {
    ENGINE_COMPONENT(RankingDlg, PopupWindow<RankingDlg>)
public:
    // The list script of the ranking.
    static constexpr const char* kScript = "Rankinglist";

    engine::Handle<ZQText> MyRank;

    void Open() override;
    void ReceiveDB(const engine::Json& jData) override;
    // A row's profile button.
    void OnButtonClick(int num) override;
    void Awake() override;

    static void BuildView(engine::GameObject& root);
};

// A ranking row: its button opens the player's profile.
class RankingSlot : public SlotItemUI {
    ENGINE_COMPONENT(RankingSlot, SlotItemUI)
public:
    void OnInfoBtn() { OnClick(); }
};

// Another player's profile: name, rank, grade, stage, level, the equipped
// weapon and accessory as the viewer's own records show them, and the figure.
class UserInfoDlg : public PopupWindow<UserInfoDlg> {
    ENGINE_COMPONENT(UserInfoDlg, PopupWindow<UserInfoDlg>)
public:
    engine::Handle<ZQText> m_kName;
    engine::Handle<ZQUser> m_kUser;
    engine::Handle<ZQText> m_kRank, m_kTear, m_kGrade, m_kStage, m_kLevel;
    engine::Handle<ItemInfoUI> m_Item1, m_Item2;

    void Show(const std::string& szname, int weapon, int Acessary, const std::string& skin, int Ranking, int Grade,
              int Stage, int level);
    // Profiles this process showed (the runner's summary).
    inline static int g_nShown = 0;

    static void BuildView(engine::GameObject& root);
};
