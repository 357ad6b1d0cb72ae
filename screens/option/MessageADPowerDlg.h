#pragma once
#include "ui/WindowUIX.h"

// Asks before a reroll that would replace a top-grade option value.
class MessageADPowerDlg : public WindowUIX<MessageADPowerDlg> {
    ENGINE_COMPONENT(MessageADPowerDlg, WindowUIX<MessageADPowerDlg>)
public:
    // What OK runs.
    BaseUI::CBFunction ResetFuction;

    void Show(BaseUI::CBFunction cbfunc);
    // Closes, then runs the stored action; any other close runs nothing.
    void OnOk();

    static void BuildView(engine::GameObject& root);
};
