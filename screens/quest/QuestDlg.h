#pragma once
#include "engine/GameObject.h"
#include "screens/quest/QuestInvenUI.h"
#include "ui/WindowUIX.h"

// The quest window: daily quests, repeating quests and achievements in three
// tabs, each claimed from its row or all of the open tab at once.
class QuestDlg : public WindowUIX<QuestDlg> {
    ENGINE_COMPONENT(QuestDlg, WindowUIX<QuestDlg>)
public:
    engine::Handle<QuestInvenUI> m_kInvenUI;

    void Open() override { WindowUIX<QuestDlg>::Open(); }
    void UpdateData() override;

    // The tab buttons: 0 daily, 1 repeating, 2 achievements.
    void OnBtn(int num);
    // Claims every claimable quest of the open tab; how many claims paid.
    int AllReward();
    // Where the reward of a quest starts its flight: the quest row's coin
    // picture, else the window.
    engine::GameObject* GetCoinObject(int ItemID) const;

    static void BuildView(engine::GameObject& root);
};
