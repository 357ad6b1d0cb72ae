#pragma once
#include "ui/ZQManager.h"

class ZQLocalization : public ZQManager<ZQLocalization> {
    ENGINE_COMPONENT(ZQLocalization, ZQManager<ZQLocalization>)
};
