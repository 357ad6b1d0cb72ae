#pragma once
#include "battle/ZQMob.h"
#include "engine/Camera.h"

// A companion drawn on the companion screens, filmed into the texture its
// item keeps.
class ZQSoulUI : public ZQMob {
    ENGINE_COMPONENT(ZQSoulUI, ZQMob)
public:
    engine::Handle<engine::Camera> m_kCamera;

    // The companion's look now, or with next its next job's; a look outside
    // skin1 to skin7 keeps the skin worn.
    void Begin(int nItem, int next);
};
