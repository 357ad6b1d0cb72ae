#pragma once
#include "ui/ZQManager.h"

class ZQCoinManager : public ZQManager<ZQCoinManager> {
    ENGINE_COMPONENT(ZQCoinManager, ZQManager<ZQCoinManager>)
};
