#pragma once
#include "ui/ZQManager.h"

// The data sheet store.
class ZQTableManager : public ZQManager<ZQTableManager> {
    ENGINE_COMPONENT(ZQTableManager, ZQManager<ZQTableManager>)
public:
    // Creation does nothing for the sheet store: it stays uncreated.
    void Create() override {}
};
