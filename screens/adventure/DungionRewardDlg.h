#pragma once
#include <string>

#include "engine/Routine.h"
#include "ui/PopupWindow.h"
#include "ui/ZQButton.h"
#include "ui/ZQText.h"

// The result of a won adventure stage: its gems and emeralds, and either the
// repeat toggle or, while repeating, the countdown to the next stage.
class DungionRewardDlg : public PopupWindow<DungionRewardDlg> {
    ENGINE_COMPONENT(DungionRewardDlg, PopupWindow<DungionRewardDlg>)
public:
    static constexpr float kOpenDelay = 2;

    engine::Handle<ZQText> m_kTitle;
    engine::Handle<ZQText> m_kText1;
    engine::Handle<ZQText> m_kText2;
    engine::Handle<ZQText> m_kTexttimer;
    engine::Handle<ZQText> m_kOKText;
    engine::Handle<ZQButton> m_kAuto;

    // bclose: the area is complete, no repetition is offered.
    void Show(const std::string& szTitle, int price1, int price2, bool bclose);
    void OnClickOk();
    // The toggle's state is read on OK.
    void OnAuto() {}
    engine::Routine IRun();

    static void BuildView(engine::GameObject& root);
};
