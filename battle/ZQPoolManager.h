#pragma once
#include "ui/ZQManager.h"

class ZQPoolManager : public ZQManager<ZQPoolManager> {
    ENGINE_COMPONENT(ZQPoolManager, ZQManager<ZQPoolManager>)
};
