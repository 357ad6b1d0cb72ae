#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// Runs a callback when its object is destroyed.
class ZQCloseEvent : public engine::Component {
    ENGINE_COMPONENT(ZQCloseEvent, engine::Component)
public:
    CallBackFunction CloseEvent;

    void OnDestroy() override {
        if (CloseEvent) CloseEvent();
    }
};
