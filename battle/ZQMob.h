#pragma once
#include "battle/ZQObject.h"

// A monster of the stage line-up.
class ZQMob : public ZQObject {
    ENGINE_COMPONENT(ZQMob, ZQObject)
public:
    // The last boss mob made; never cleared, absent once its object is gone.
    inline static engine::Handle<ZQMob> g_Boss;
};
