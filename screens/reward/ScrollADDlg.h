#pragma once
#include "engine/Component.h"

// The ad-buff window: four buffs bought with a rewarded ad.
class ScrollADDlg : public engine::Component {
    ENGINE_COMPONENT(ScrollADDlg, engine::Component)
public:
    // The buffs' uses today start again.
    static void TodayCheck();
};
