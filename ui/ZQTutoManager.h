#pragma once
#include "ui/ZQManager.h"

class ZQTutoManager : public ZQManager<ZQTutoManager> {
    ENGINE_COMPONENT(ZQTutoManager, ZQManager<ZQTutoManager>)
};
