#pragma once
#include "engine/Component.h"

// The auto-skill window.
class AutoSkillDlg : public engine::Component {
    ENGINE_COMPONENT(AutoSkillDlg, engine::Component)
public:
    // Ends auto-skill mode.
    static void StopAutbtn();
};
