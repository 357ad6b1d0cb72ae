#pragma once
#include "ui/ZQManager.h"

// The player profile taken from the login reply.
class ZQHeroManager : public ZQManager<ZQHeroManager> {
    ENGINE_COMPONENT(ZQHeroManager, ZQManager<ZQHeroManager>)
public:
    bool m_bLoaded = false;
    int AutoPlay = 0;
};
