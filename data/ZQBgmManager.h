#pragma once
#include "ui/ZQManager.h"

class ZQBgmManager : public ZQManager<ZQBgmManager> {
    ENGINE_COMPONENT(ZQBgmManager, ZQManager<ZQBgmManager>)
};
