#pragma once
#include "ui/PopupWindow.h"

// The power-saving screen: covers the game page after a while without input.
class PowerSavingDlg : public PopupWindow<PowerSavingDlg> {
    ENGINE_COMPONENT(PowerSavingDlg, PopupWindow<PowerSavingDlg>)
public:
    // Idle seconds before the screen opens.
    float WaitTime = 30;
    // Game time of the last input.
    float m_fTime = 0;

    void Awake() override;

    // Records now as the time of the last input.
    void CheckClick();

    static void BuildView(engine::GameObject& root);
};
