#pragma once
#include "engine/Component.h"

// The power-saving screen: covers the game page after a while without input.
class PowerSavingDlg : public engine::Component {
    ENGINE_COMPONENT(PowerSavingDlg, engine::Component)
public:
    static PowerSavingDlg* Instance() { return s_instance.Get(); }

    // Idle seconds before the screen opens.
    float WaitTime = 30;
    // Game time of the last input.
    float m_fTime = 0;

    void Awake() override { s_instance = engine::Handle<PowerSavingDlg>(this); }

    // Records now as the time of the last input.
    void CheckClick();

private:
    inline static engine::Handle<PowerSavingDlg> s_instance;
};
