#pragma once
#include "ui/ZQManager.h"

class ZQResourceManager : public ZQManager<ZQResourceManager> {
    ENGINE_COMPONENT(ZQResourceManager, ZQManager<ZQResourceManager>)
};
