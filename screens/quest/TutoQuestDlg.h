#pragma once
#include "data/SLOTITEM.h"
#include "engine/Component.h"

// The tutorial quest bar.
class TutoQuestDlg : public engine::Component {
    ENGINE_COMPONENT(TutoQuestDlg, engine::Component)
public:
    inline static int ADCount = 0;
    ZQStruct::SLOTITEM* m_Item = nullptr;

    // The tutorial chain runs: not in operator mode and item 310 below level 2.
    static bool IsTuto();
};
