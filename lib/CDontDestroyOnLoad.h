/*
 * Marks the object in Start rather than Awake, so it is not yet kept until Start has run.
 */
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// Keeps its object across scene loads.
class CDontDestroyOnLoad : public engine::Component {
    ENGINE_COMPONENT(CDontDestroyOnLoad, engine::Component)
public:
    void Start() override { gameObject()->DontDestroyOnLoad(); }
};
