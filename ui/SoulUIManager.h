#pragma once
#include "ui/ZQSingleton.h"

// The row of companion previews on the companion screens.
class SoulUIManager : public ZQSingleton<SoulUIManager> {
    ENGINE_COMPONENT(SoulUIManager, ZQSingleton<SoulUIManager>)
public:
    // The first companion's item; preview i shows item kFirstItem + i.
    static constexpr int kFirstItem = 107;

    // Switches every preview below on, hidden ones too, and begins each.
    void NextData(int NextLevel);
};
