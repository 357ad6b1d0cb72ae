#pragma once
#include "ui/ZQManager.h"

class ZQStageManager : public ZQManager<ZQStageManager> {
    ENGINE_COMPONENT(ZQStageManager, ZQManager<ZQStageManager>)
};
