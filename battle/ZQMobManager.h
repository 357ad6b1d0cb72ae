#pragma once
#include "ui/ZQManager.h"

class ZQMobManager : public ZQManager<ZQMobManager> {
    ENGINE_COMPONENT(ZQMobManager, ZQManager<ZQMobManager>)
};
