#pragma once
#include <string>

#include "ui/ZQManager.h"

// Name-keyed resource caches and the sound effects.
class ZQResourceManager : public ZQManager<ZQResourceManager> {
    ENGINE_COMPONENT(ZQResourceManager, ZQManager<ZQResourceManager>)
public:
    // A one-shot effect clip by name, only while sounds are on. There is no
    // audio output headless: the play is logged.
    void Play2DSound(const std::string& name);
};
