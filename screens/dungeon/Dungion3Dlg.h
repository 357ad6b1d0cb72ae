#pragma once
#include "ui/PopupWindow.h"
#include "ui/ZQText.h"

// The score dungeon: a run against the score boss, three a day; the run's
// score goes to the dungeon ranking.
class Dungion3Dlg : public PopupWindow<Dungion3Dlg> {
    ENGINE_COMPONENT(Dungion3Dlg, PopupWindow<Dungion3Dlg>)
public:
    // Its count: the score-dungeon entries of the day.
    static constexpr int kEntriesItem = 162;

    engine::Handle<ZQText> m_kCount;

    void UpdateData() override;
    void OnEnter();
    void OnExit() override;
    // The ranking button.
    void OnRanking();

    static void BuildView(engine::GameObject& root);
};
