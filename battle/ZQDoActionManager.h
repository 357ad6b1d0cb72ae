#pragma once
#include "ui/ZQManager.h"

class ZQDoActionManager : public ZQManager<ZQDoActionManager> {
    ENGINE_COMPONENT(ZQDoActionManager, ZQManager<ZQDoActionManager>)
};
