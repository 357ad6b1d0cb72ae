#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// Base of components that poll a hook once the game has started.
class ZQBehaviour : public engine::Component {
    ENGINE_COMPONENT(ZQBehaviour, engine::Component)
public:
    bool g_bOnce = false;

    virtual void Close() {}
    // Gives true when the work is done.
    virtual bool OnceRun() { return true; }

    void OnEnable() override;
    void OnDisable() override { g_bOnce = false; }
    engine::Routine IRun();
};
