#pragma once
#include "lib/ZQCallbacks.h"
#include "ui/PopupWindow.h"

// A popup that opens shortly after it is asked for and runs its action when
// it closes.
class ADShowDlg : public PopupWindow<ADShowDlg> {
    ENGINE_COMPONENT(ADShowDlg, PopupWindow<ADShowDlg>)
public:
    static constexpr float kDelay = 0.3f;
    CallBackFunction cbfuc;

    // Opens kDelay seconds later; func runs at the close that follows.
    void Show(CallBackFunction func);
    // Runs the action once, then closes.
    void Close() override;
    void Open() override;

    static void BuildView(engine::GameObject& root);
};
