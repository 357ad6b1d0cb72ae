#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// Switches its object off a while after it was switched on.
class ZQLifeTime : public engine::Component {
    ENGINE_COMPONENT(ZQLifeTime, engine::Component)
public:
    float Lifetime = 0;

    // An earlier schedule is not cancelled.
    void OnEnable() override { Invoke("Close", Lifetime); }
    void Close() { gameObject()->SetActive(false); }
};
