#pragma once
#include "ui/ZQManager.h"

class ZQArrayManager : public ZQManager<ZQArrayManager> {
    ENGINE_COMPONENT(ZQArrayManager, ZQManager<ZQArrayManager>)
};
