#pragma once
#include "battle/ZQAniObject.h"

// A monster of the stage line-up.
class ZQMob : public ZQAniObject {
    ENGINE_COMPONENT(ZQMob, ZQAniObject)
public:
    // The last boss mob made; never cleared, absent once its object is gone.
    inline static engine::Handle<ZQMob> g_Boss;
};
