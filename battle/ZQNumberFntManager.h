#pragma once
#include "ui/ZQManager.h"

class ZQNumberFntManager : public ZQManager<ZQNumberFntManager> {
    ENGINE_COMPONENT(ZQNumberFntManager, ZQManager<ZQNumberFntManager>)
};
