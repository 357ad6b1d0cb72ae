#pragma once
#include "battle/ZQMob.h"

// A companion that behaves as a mob wherever a template carries it.
class ZQFriend : public ZQMob {
    ENGINE_COMPONENT(ZQFriend, ZQMob)
};
